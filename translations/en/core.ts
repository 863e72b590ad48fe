<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Por defecto del sistema">
        <source>Por defecto del sistema</source>
        <translation>System default</translation>
    </message>
    <message id="Apple LLM">
        <source>Apple LLM</source>
        <translation>Apple LLM</translation>
    </message>
    <message id="Google Gemini (Flash)">
        <source>Google Gemini (Flash)</source>
        <translation>Google Gemini (Flash)</translation>
    </message>
    <message id="Día">
        <source>Día</source>
        <translation>Day</translation>
    </message>
    <message id="Semana">
        <source>Semana</source>
        <translation>Week</translation>
    </message>
    <message id="Mes">
        <source>Mes</source>
        <translation>Month</translation>
    </message>
    <message id="Año">
        <source>Año</source>
        <translation>Year</translation>
    </message>
    <message id="Días">
        <source>Días</source>
        <translation>Days</translation>
    </message>
    <message id="Semanas">
        <source>Semanas</source>
        <translation>Weeks</translation>
    </message>
    <message id="Meses">
        <source>Meses</source>
        <translation>Months</translation>
    </message>
    <message id="Años">
        <source>Años</source>
        <translation>Years</translation>
    </message>
    <message id="Cada día">
        <source>Cada día</source>
        <translation>Every day</translation>
    </message>
    <message id="Cada semana">
        <source>Cada semana</source>
        <translation>Every week</translation>
    </message>
    <message id="Cada mes">
        <source>Cada mes</source>
        <translation>Every month</translation>
    </message>
    <message id="Cada año">
        <source>Cada año</source>
        <translation>Every year</translation>
    </message>
    <message id="Cada %d %@">
        <source>Cada %d %@</source>
        <translation>Every %d %@</translation>
    </message>
    <message id="Diario">
        <source>Diario</source>
        <translation>Daily</translation>
    </message>
    <message id="Semanal">
        <source>Semanal</source>
        <translation>Weekly</translation>
    </message>
    <message id="Cada 2 semanas">
        <source>Cada 2 semanas</source>
        <translation>Every 2 weeks</translation>
    </message>
    <message id="Quincena (Días 15 y último)">
        <source>Quincena (Días 15 y último)</source>
        <translation>Twice a month (15th and last day)</translation>
    </message>
    <message id="Quincena">
        <source>Quincena</source>
        <translation>Twice a month</translation>
    </message>
    <message id="Cada quincena">
        <source>Cada quincena</source>
        <translation>Twice a month</translation>
    </message>
    <message id="Mensual">
        <source>Mensual</source>
        <translation>Monthly</translation>
    </message>
    <message id="Bimestral">
        <source>Bimestral</source>
        <translation>Every 2 months</translation>
    </message>
    <message id="Trimestral">
        <source>Trimestral</source>
        <translation>Quarterly</translation>
    </message>
    <message id="Cuatrimestral">
        <source>Cuatrimestral</source>
        <translation>Every 4 months</translation>
    </message>
    <message id="Semestral">
        <source>Semestral</source>
        <translation>Every 6 months</translation>
    </message>
    <message id="Anual">
        <source>Anual</source>
        <translation>Yearly</translation>
    </message>
    <message id="Cada 2 meses">
        <source>Cada 2 meses</source>
        <translation>Every 2 months</translation>
    </message>
    <message id="Cada 3 meses">
        <source>Cada 3 meses</source>
        <translation>Every 3 months</translation>
    </message>
    <message id="Cada 4 meses">
        <source>Cada 4 meses</source>
        <translation>Every 4 months</translation>
    </message>
    <message id="Cada 6 meses">
        <source>Cada 6 meses</source>
        <translation>Every 6 months</translation>
    </message>
    <message id="Efectivo">
        <source>Efectivo</source>
        <translation>Cash</translation>
    </message>
    <message id="Tarjeta de Débito">
        <source>Tarjeta de Débito</source>
        <translation>Debit Card</translation>
    </message>
    <message id="Tarjeta de Crédito">
        <source>Tarjeta de Crédito</source>
        <translation>Credit Card</translation>
    </message>
    <message id="Préstamo">
        <source>Préstamo</source>
        <translation>Loan</translation>
    </message>
    <message id="Cuenta Digital">
        <source>Cuenta Digital</source>
        <translation>Digital Account</translation>
    </message>
    <message id="Cashback / Recompensas">
        <source>Cashback / Recompensas</source>
        <translation>Cashback / Rewards</translation>
    </message>
    <message id="Mensuales">
        <source>Mensuales</source>
        <translation>Monthly</translation>
    </message>
    <message id="A largo plazo">
        <source>A largo plazo</source>
        <translation>Long term</translation>
    </message>
    <message id="El análisis de documentos aún no está disponible.">
        <source>El análisis de documentos aún no está disponible.</source>
        <translation>Document analysis is not available yet.</translation>
    </message>
    <message id="El documento contiene demasiado texto para ser procesado de manera segura. Por favor intenta con un archivo más específico o de menor extensión.">
        <source>El documento contiene demasiado texto para ser procesado de manera segura. Por favor intenta con un archivo más específico o de menor extensión.</source>
        <translation>The document contains too much text to be processed safely. Please try a more specific or shorter file.</translation>
    </message>
    <message id="El estado de cuenta está protegido con contraseña. Por favor remueve la contraseña del archivo antes de importarlo.">
        <source>El estado de cuenta está protegido con contraseña. Por favor remueve la contraseña del archivo antes de importarlo.</source>
        <translation>The bank statement is password-protected. Please remove the password from the file before importing it.</translation>
    </message>
    <message id="El estado de cuenta tiene demasiadas páginas. Divide el archivo e impórtalo por partes.">
        <source>El estado de cuenta tiene demasiadas páginas. Divide el archivo e impórtalo por partes.</source>
        <translation>The bank statement has too many pages. Split the file and import it in parts.</translation>
    </message>
    <message id="No se pudo leer la imagen. Elige una foto o un PDF válido.">
        <source>No se pudo leer la imagen. Elige una foto o un PDF válido.</source>
        <translation>The image could not be read. Choose a valid photo or PDF.</translation>
    </message>
    <message id="Gastos previstos">
        <source>Gastos previstos</source>
        <translation>Expected expenses</translation>
    </message>
    <message id="Ingresos previstos">
        <source>Ingresos previstos</source>
        <translation>Expected income</translation>
    </message>
    <message id="Entradas de dinero">
        <source>Entradas de dinero</source>
        <translation>Money in</translation>
    </message>
    <message id="Salidas de dinero">
        <source>Salidas de dinero</source>
        <translation>Money out</translation>
    </message>
    <message id="Balance al Cierre">
        <source>Balance al Cierre</source>
        <translation>Balance at Close</translation>
    </message>
    <message id="Balance Actual">
        <source>Balance Actual</source>
        <translation>Current Balance</translation>
    </message>
    <message id="Para no generar intereses">
        <source>Para no generar intereses</source>
        <translation>To avoid interest</translation>
    </message>
    <message id="Pago atrasado">
        <source>Pago atrasado</source>
        <translation>Payment late</translation>
    </message>
    <message id="Corte Liquidado">
        <source>Corte Liquidado</source>
        <translation>Statement Paid Off</translation>
    </message>
    <message id="Sin pagos este mes">
        <source>Sin pagos este mes</source>
        <translation>No payments this month</translation>
    </message>
    <message id="Saldo a favor">
        <source>Saldo a favor</source>
        <translation>Credit balance</translation>
    </message>
    <message id="Deuda al Cierre">
        <source>Deuda al Cierre</source>
        <translation>Debt at Close</translation>
    </message>
    <message id="La consulta no pudo ser procesada debido a las políticas de seguridad del modelo. Por favor, reformula tu pregunta de otra forma.">
        <source>La consulta no pudo ser procesada debido a las políticas de seguridad del modelo. Por favor, reformula tu pregunta de otra forma.</source>
        <translation>The query could not be processed because of the model's safety policies. Please rephrase your question.</translation>
    </message>
    <message id="La respuesta contiene contenido restringido por derechos de autor. Intenta preguntar de otra manera.">
        <source>La respuesta contiene contenido restringido por derechos de autor. Intenta preguntar de otra manera.</source>
        <translation>The reply contains copyright-restricted content. Try asking in a different way.</translation>
    </message>
    <message id="No se recibió una respuesta clara del servidor de IA. Por favor, intenta de nuevo.">
        <source>No se recibió una respuesta clara del servidor de IA. Por favor, intenta de nuevo.</source>
        <translation>No clear reply was received from the AI server. Please try again.</translation>
    </message>
    <message id="No se pudo interpretar la respuesta del ticket.">
        <source>No se pudo interpretar la respuesta del ticket.</source>
        <translation>The receipt reply could not be interpreted.</translation>
    </message>
    <message id="No se pudo interpretar el estado de cuenta.">
        <source>No se pudo interpretar el estado de cuenta.</source>
        <translation>The bank statement could not be interpreted.</translation>
    </message>
    <message id="No se pudo interpretar la respuesta de la entidad.">
        <source>No se pudo interpretar la respuesta de la entidad.</source>
        <translation>The entity reply could not be interpreted.</translation>
    </message>
    <message id="Entidad no reconocida en la respuesta.">
        <source>Entidad no reconocida en la respuesta.</source>
        <translation>Unrecognized entity in the reply.</translation>
    </message>
    <message id="Meta para '%@' configurada.">
        <source>Meta para '%@' configurada.</source>
        <translation>Goal for '%@' set up.</translation>
    </message>
    <message id="Cuenta '%@' configurada.">
        <source>Cuenta '%@' configurada.</source>
        <translation>Account '%@' set up.</translation>
    </message>
    <message id="Presupuesto para '%@' configurado.">
        <source>Presupuesto para '%@' configurado.</source>
        <translation>Budget for '%@' set up.</translation>
    </message>
    <message id="Movimiento de %@ registrado.">
        <source>Movimiento de %@ registrado.</source>
        <translation>Transaction for %@ recorded.</translation>
    </message>
    <message id="Ocurrió un problema de conectividad con el servidor de IA. Por favor, intenta de nuevo.">
        <source>Ocurrió un problema de conectividad con el servidor de IA. Por favor, intenta de nuevo.</source>
        <translation>There was a connection problem with the AI server. Please try again.</translation>
    </message>
    <message id="No hay conexión a internet disponible. Revisa tu red y vuelve a intentar.">
        <source>No hay conexión a internet disponible. Revisa tu red y vuelve a intentar.</source>
        <translation>No internet connection is available. Check your network and try again.</translation>
    </message>
    <message id="La consulta tardó más de lo esperado en responder. Por favor, reintenta en unos instantes.">
        <source>La consulta tardó más de lo esperado en responder. Por favor, reintenta en unos instantes.</source>
        <translation>The query took longer than expected to answer. Please try again in a moment.</translation>
    </message>
    <message id="El asistente en la nube no está configurado. Configúralo en Ajustes.">
        <source>El asistente en la nube no está configurado. Configúralo en Ajustes.</source>
        <translation>The cloud assistant is not set up. Set it up in Settings.</translation>
    </message>
    <message id="URL de Cloudflare Worker no válida.">
        <source>URL de Cloudflare Worker no válida.</source>
        <translation>Invalid Cloudflare Worker URL.</translation>
    </message>
    <message id="URL de Gemini no válida.">
        <source>URL de Gemini no válida.</source>
        <translation>Invalid Gemini URL.</translation>
    </message>
    <message id="Respuesta inesperada de la IA.">
        <source>Respuesta inesperada de la IA.</source>
        <translation>Unexpected reply from the AI.</translation>
    </message>
    <message id="Se ha alcanzado la cuota diaria del modelo (gemini-3.8-flash tiene un límite de solo 20 consultas al día en Google AI Studio). Cambia el modelo en tu Cloudflare Worker a gemini-2.0-flash para disfrutar de 1,500 consultas diarias.">
        <source>Se ha alcanzado la cuota diaria del modelo (gemini-3.8-flash tiene un límite de solo 20 consultas al día en Google AI Studio). Cambia el modelo en tu Cloudflare Worker a gemini-2.0-flash para disfrutar de 1,500 consultas diarias.</source>
        <translation>The model's daily quota has been reached (gemini-3.8-flash is limited to only 20 queries a day in Google AI Studio). Switch the model in your Cloudflare Worker to gemini-2.0-flash to get 1,500 queries a day.</translation>
    </message>
    <message id="El servicio de inteligencia artificial está experimentando una alta demanda temporal en los servidores de Gemini. Por favor, intenta de nuevo en unos momentos.">
        <source>El servicio de inteligencia artificial está experimentando una alta demanda temporal en los servidores de Gemini. Por favor, intenta de nuevo en unos momentos.</source>
        <translation>The artificial intelligence service is under temporarily high demand on the Gemini servers. Please try again in a few moments.</translation>
    </message>
    <message id="Se ha alcanzado temporalmente el ritmo máximo de consultas al servicio. Danos un minuto y vuelve a preguntar.">
        <source>Se ha alcanzado temporalmente el ritmo máximo de consultas al servicio. Danos un minuto y vuelve a preguntar.</source>
        <translation>The service's maximum query rate has been reached for now. Give us a minute and ask again.</translation>
    </message>
    <message id="No se pudo autenticar el acceso con el servicio de IA. Verifica la configuración en Ajustes.">
        <source>No se pudo autenticar el acceso con el servicio de IA. Verifica la configuración en Ajustes.</source>
        <translation>Access to the AI service could not be authenticated. Check the configuration in Settings.</translation>
    </message>
    <message id="El servidor de IA se encuentra en mantenimiento temporal. Estamos trabajando para normalizar el servicio a la brevedad.">
        <source>El servidor de IA se encuentra en mantenimiento temporal. Estamos trabajando para normalizar el servicio a la brevedad.</source>
        <translation>The AI server is under temporary maintenance. We are working to restore the service as soon as possible.</translation>
    </message>
    <message id="El servicio de IA no pudo procesar tu solicitud en este momento. Por favor, intenta de nuevo en unos instantes.">
        <source>El servicio de IA no pudo procesar tu solicitud en este momento. Por favor, intenta de nuevo en unos instantes.</source>
        <translation>The AI service could not process your request right now. Please try again in a moment.</translation>
    </message>
    <message id="Texto vacío.">
        <source>Texto vacío.</source>
        <translation>Empty text.</translation>
    </message>
    <message id="Hoy es la fecha de corte de tu tarjeta %@. Debes pagar %@ para no generar intereses (fecha límite: %@).">
        <source>Hoy es la fecha de corte de tu tarjeta %@. Debes pagar %@ para no generar intereses (fecha límite: %@).</source>
        <translation>Today is the statement date of your %@ card. Pay %@ to avoid interest (due date: %@).</translation>
    </message>
    <message id="Fecha de corte de tu tarjeta %@. Saldo para no generar intereses: %@ (fecha límite: %@).">
        <source>Fecha de corte de tu tarjeta %@. Saldo para no generar intereses: %@ (fecha límite: %@).</source>
        <translation>Statement date of your %@ card. Balance to pay to avoid interest: %@ (due date: %@).</translation>
    </message>
    <message id="Fecha de Corte - %@">
        <source>Fecha de Corte - %@</source>
        <translation>Statement Date - %@</translation>
    </message>
    <message id="Hoy es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar de este periodo es de %@. Recuerda realizar tu pago para evitar intereses.">
        <source>Hoy es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar de este periodo es de %@. Recuerda realizar tu pago para evitar intereses.</source>
        <translation>Today is the payment due date of your %@ card. Your balance due for this period is %@. Remember to make your payment to avoid interest.</translation>
    </message>
    <message id="Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar de este periodo es de %@. Recuerda realizar tu pago para evitar intereses.">
        <source>Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar de este periodo es de %@. Recuerda realizar tu pago para evitar intereses.</source>
        <translation>Tomorrow is the payment due date of your %@ card. Your balance due for this period is %@. Remember to make your payment to avoid interest.</translation>
    </message>
    <message id="Recordatorio de Pago - %@">
        <source>Recordatorio de Pago - %@</source>
        <translation>Payment Reminder - %@</translation>
    </message>
    <message id="Paso %d de %d">
        <source>Paso %d de %d</source>
        <translation>Step %d of %d</translation>
    </message>
    <message id="Cuota %d/%d">
        <source>Cuota %d/%d</source>
        <translation>Installment %d/%d</translation>
    </message>
    <message id="Hoy">
        <source>Hoy</source>
        <translation>Today</translation>
    </message>
    <message id="Transacciones">
        <source>Transacciones</source>
        <translation>Transactions</translation>
    </message>
    <message id="Seleccionar Fechas">
        <source>Seleccionar Fechas</source>
        <translation>Select Dates</translation>
    </message>
    <message id="Deuda Restante">
        <source>Deuda Restante</source>
        <translation>Remaining Debt</translation>
    </message>
    <message id="Restante">
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message id="Guardar Cambios">
        <source>Guardar Cambios</source>
        <translation>Save Changes</translation>
    </message>
    <message id="Categoría">
        <source>Categoría</source>
        <translation>Category</translation>
    </message>
    <message id="%@ (atrasado)">
        <source>%@ (atrasado)</source>
        <translation>%@ (late)</translation>
    </message>
    <message id="Recordar en 1 hora">
        <source>Recordar en 1 hora</source>
        <translation>Remind me in 1 hour</translation>
    </message>
    <message id="Confirmar cargo">
        <source>Confirmar cargo</source>
        <translation>Confirm charge</translation>
    </message>
    <message id="Confirmar pago">
        <source>Confirmar pago</source>
        <translation>Confirm payment</translation>
    </message>
    <message id="Confirmar ingreso">
        <source>Confirmar ingreso</source>
        <translation>Confirm income</translation>
    </message>
    <message id="Recordatorio de Ingreso">
        <source>Recordatorio de Ingreso</source>
        <translation>Income Reminder</translation>
    </message>
    <message id="Recordatorio de Ingreso - %@">
        <source>Recordatorio de Ingreso - %@</source>
        <translation>Income Reminder - %@</translation>
    </message>
    <message id="Hoy vence la cuota %d de %d de %@ por %@ (Total: %@).">
        <source>Hoy vence la cuota %d de %d de %@ por %@ (Total: %@).</source>
        <translation>Instalment %d of %d of %@ is due today: %@ (Total: %@).</translation>
    </message>
    <message id="Hoy vence la cuota %d de %d de %@ en %@ por %@ (Total: %@).">
        <source>Hoy vence la cuota %d de %d de %@ en %@ por %@ (Total: %@).</source>
        <translation>Instalment %d of %d of %@ on %@ is due today: %@ (Total: %@).</translation>
    </message>
    <message id="Hoy: %@ (%@) por %@">
        <source>Hoy: %@ (%@) por %@</source>
        <translation>Today: %@ (%@) for %@</translation>
    </message>
    <message id="Hoy: %@ (%@)">
        <source>Hoy: %@ (%@)</source>
        <translation>Today: %@ (%@)</translation>
    </message>
    <message id="Hoy es la fecha de corte de tu tarjeta %@. Tu saldo a pagar es de %@ (sin adeudo en este periodo).">
        <source>Hoy es la fecha de corte de tu tarjeta %@. Tu saldo a pagar es de %@ (sin adeudo en este periodo).</source>
        <translation>Today is the statement date of your %@ card. Your balance to pay is %@ (nothing owed this period).</translation>
    </message>
    <message id="Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar de este mes es de %@. Recuerda realizar tu pago para evitar intereses.">
        <source>Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar de este mes es de %@. Recuerda realizar tu pago para evitar intereses.</source>
        <translation>Tomorrow is the payment due date of your %@ card. Your balance due this month is %@. Remember to make your payment to avoid interest.</translation>
    </message>
    <message id="✓ Pago Confirmado">
        <source>✓ Pago Confirmado</source>
        <translation>✓ Payment Confirmed</translation>
    </message>
    <message id="Se registró el pago de %@ por %@.">
        <source>Se registró el pago de %@ por %@.</source>
        <translation>The payment of %@ for %@ was recorded.</translation>
    </message>
    <message id="✓ Cargo Confirmado">
        <source>✓ Cargo Confirmado</source>
        <translation>✓ Charge Confirmed</translation>
    </message>
    <message id="Se registró el cargo de %@ por %@.">
        <source>Se registró el cargo de %@ por %@.</source>
        <translation>The charge of %@ for %@ was recorded.</translation>
    </message>
    <message id="✓ Ingreso Confirmado">
        <source>✓ Ingreso Confirmado</source>
        <translation>✓ Income Confirmed</translation>
    </message>
    <message id="Se registró el ingreso de %@ por %@.">
        <source>Se registró el ingreso de %@ por %@.</source>
        <translation>The income of %@ for %@ was recorded.</translation>
    </message>
    <message id="✓ Pago de Tarjeta Registrado">
        <source>✓ Pago de Tarjeta Registrado</source>
        <translation>✓ Card Payment Recorded</translation>
    </message>
    <message id="Se registró el pago de %@ a %@.">
        <source>Se registró el pago de %@ a %@.</source>
        <translation>A payment of %@ to %@ was recorded.</translation>
    </message>
    <message id="Pago de tarjeta no registrado">
        <source>Pago de tarjeta no registrado</source>
        <translation>Card payment not recorded</translation>
    </message>
    <message id="No hay tipo de cambio de %@ a %@. Registra el pago a %@ desde la app.">
        <source>No hay tipo de cambio de %@ a %@. Registra el pago a %@ desde la app.</source>
        <translation>There is no exchange rate from %@ to %@. Record the payment to %@ in the app.</translation>
    </message>
    <message id="La fecha límite de pago de tu tarjeta %@ fue el %@. El saldo por pagar era de %@.">
        <source>La fecha límite de pago de tu tarjeta %@ fue el %@. El saldo por pagar era de %@.</source>
        <translation>The payment due date of your %@ card was %@. The balance to pay was %@.</translation>
    </message>
    <message id="El %@ venció la cuota %d de %d de %@ por %@ (Total: %@).">
        <source>El %@ venció la cuota %d de %d de %@ por %@ (Total: %@).</source>
        <translation>On %@, instalment %d of %d of %@ was due, for %@ (Total: %@).</translation>
    </message>
    <message id="El %@ venció la cuota %d de %d de %@ en %@ por %@ (Total: %@).">
        <source>El %@ venció la cuota %d de %d de %@ en %@ por %@ (Total: %@).</source>
        <translation>On %@, instalment %d of %d of %@ on %@ was due, for %@ (Total: %@).</translation>
    </message>
    <message id="Previsto para el %@: %@ (%@) por %@">
        <source>Previsto para el %@: %@ (%@) por %@</source>
        <translation>Due on %@: %@ (%@) for %@</translation>
    </message>
    <message id="Previsto para el %@: %@ (%@)">
        <source>Previsto para el %@: %@ (%@)</source>
        <translation>Due on %@: %@ (%@)</translation>
    </message>
    <message id="El %@ fue la fecha de corte de tu tarjeta %@. Debes pagar %@ para no generar intereses (fecha límite: %@).">
        <source>El %@ fue la fecha de corte de tu tarjeta %@. Debes pagar %@ para no generar intereses (fecha límite: %@).</source>
        <translation>%@ was the statement date of your %@ card. Pay %@ to avoid interest (due date: %@).</translation>
    </message>
    <message id="El %@ fue la fecha de corte de tu tarjeta %@. Tu saldo a pagar es de %@ (sin adeudo en este periodo).">
        <source>El %@ fue la fecha de corte de tu tarjeta %@. Tu saldo a pagar es de %@ (sin adeudo en este periodo).</source>
        <translation>%@ was the statement date of your %@ card. Your balance to pay is %@ (nothing owed this period).</translation>
    </message>
    <message id="Fecha límite de pago de tu tarjeta %@: %@. Tu saldo por pagar de este mes es de %@. Recuerda realizar tu pago para evitar intereses.">
        <source>Fecha límite de pago de tu tarjeta %@: %@. Tu saldo por pagar de este mes es de %@. Recuerda realizar tu pago para evitar intereses.</source>
        <translation>Payment due date of your %@ card: %@. Your balance to pay this month is %@. Remember to pay to avoid interest.</translation>
    </message>
    <message id="Notificación mostrada: %@">
        <source>Notificación mostrada: %@</source>
        <translation>Notification shown: %@</translation>
    </message>
    <message id="⚠️ Tocar la notificación no abrirá la app: no se pudo iniciar el proceso que espera la respuesta">
        <source>⚠️ Tocar la notificación no abrirá la app: no se pudo iniciar el proceso que espera la respuesta</source>
        <translation>⚠️ A tap on the notification will not open the app: no watcher could be started</translation>
    </message>
    <message id="Notificación para ahora (no hay servicio de notificaciones del escritorio): %@ | %@ | %@">
        <source>Notificación para ahora (no hay servicio de notificaciones del escritorio): %@ | %@ | %@</source>
        <translation>Notification due (no desktop notification service): %@ | %@ | %@</translation>
    </message>
    <message id="El monto %@ queda en %@ al redondearlo a la unidad más pequeña de %@ (%@).">
        <source>El monto %@ queda en %@ al redondearlo a la unidad más pequeña de %@ (%@).</source>
        <translation>The amount %@ comes to %@ when rounded to the smallest unit of %@ (%@).</translation>
    </message>
    <message id="cuentas">
        <source>cuentas</source>
        <translation>accounts</translation>
    </message>
    <message id="categorías">
        <source>categorías</source>
        <translation>categories</translation>
    </message>
    <message id="movimientos">
        <source>movimientos</source>
        <translation>transactions</translation>
    </message>
    <message id="presupuestos">
        <source>presupuestos</source>
        <translation>budgets</translation>
    </message>
    <message id="gastos variables">
        <source>gastos variables</source>
        <translation>variable expenses</translation>
    </message>
    <message id="metas">
        <source>metas</source>
        <translation>goals</translation>
    </message>
    <message id="aportaciones a metas">
        <source>aportaciones a metas</source>
        <translation>goal contributions</translation>
    </message>
    <message id="avisos">
        <source>avisos</source>
        <translation>alerts</translation>
    </message>
    <message id="conversaciones del asistente">
        <source>conversaciones del asistente</source>
        <translation>assistant conversations</translation>
    </message>
    <message id="mensajes del asistente">
        <source>mensajes del asistente</source>
        <translation>assistant messages</translation>
    </message>
    <message id="enlaces de tarjetas">
        <source>enlaces de tarjetas</source>
        <translation>card links</translation>
    </message>
    <message id="reglas de comercios">
        <source>reglas de comercios</source>
        <translation>merchant rules</translation>
    </message>
    <message id="Otro programa borró los archivos -wal y -shm de %@ y guardó sobre él antes de que esos cambios pasaran al archivo.">
        <source>Otro programa borró los archivos -wal y -shm de %@ y guardó sobre él antes de que esos cambios pasaran al archivo.</source>
        <translation>Another program deleted the -wal and -shm files of %@ and saved over it before those changes reached the file.</translation>
    </message>
    <message id="Pudieron perderse cambios guardados por otra ventana o herramienta de ${applicationName} antes del %@.">
        <source>Pudieron perderse cambios guardados por otra ventana o herramienta de ${applicationName} antes del %@.</source>
        <translation>Changes saved by another window or tool of ${applicationName} before %@ may have been lost.</translation>
    </message>
    <message id=" (%@)">
        <source> (%@)</source>
        <translation> (%@)</translation>
    </message>
    <message id="Se perdió lo que guardaste el %@%@.">
        <source>Se perdió lo que guardaste el %@%@.</source>
        <translation>What you saved on %@%@ was lost.</translation>
    </message>
    <message id="Se perdió lo que guardaste entre el %@ y el %@%@.">
        <source>Se perdió lo que guardaste entre el %@ y el %@%@.</source>
        <translation>What you saved between %@ and %@%@ was lost.</translation>
    </message>
    <message id="Vuelve a registrarlo si lo necesitas.">
        <source>Vuelve a registrarlo si lo necesitas.</source>
        <translation>Enter it again if you need it.</translation>
    </message>
    <message id="Se perdieron cambios guardados">
        <source>Se perdieron cambios guardados</source>
        <translation>Saved changes were lost</translation>
    </message>
    <message id="Hoy es la fecha de corte de tu tarjeta %@. Debes pagar %@ (fecha límite: %@), de los que %@ están atrasados desde el %@.">
        <source>Hoy es la fecha de corte de tu tarjeta %@. Debes pagar %@ (fecha límite: %@), de los que %@ están atrasados desde el %@.</source>
        <translation>Today is the statement date of your %@ card. Pay %@ (due date: %@), of which %@ has been late since %@.</translation>
    </message>
    <message id="El %@ fue la fecha de corte de tu tarjeta %@. Debes pagar %@ (fecha límite: %@), de los que %@ están atrasados desde el %@.">
        <source>El %@ fue la fecha de corte de tu tarjeta %@. Debes pagar %@ (fecha límite: %@), de los que %@ están atrasados desde el %@.</source>
        <translation>%@ was the statement date of your %@ card. Pay %@ (due date: %@), of which %@ has been late since %@.</translation>
    </message>
    <message id="Fecha de corte de tu tarjeta %@. Saldo por pagar: %@ (fecha límite: %@), de los que %@ están atrasados desde el %@.">
        <source>Fecha de corte de tu tarjeta %@. Saldo por pagar: %@ (fecha límite: %@), de los que %@ están atrasados desde el %@.</source>
        <translation>Statement date of your %@ card. Balance due: %@ (due date: %@), of which %@ has been late since %@.</translation>
    </message>
    <message id="Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses.">
        <source>Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses.</source>
        <translation>Tomorrow is the payment due date of your %@ card. Your balance due is %@, of which %@ has been late since %@. Pay it as soon as you can to limit the interest.</translation>
    </message>
    <message id="Hoy es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses.">
        <source>Hoy es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses.</source>
        <translation>Today is the payment due date of your %@ card. Your balance due is %@, of which %@ has been late since %@. Pay it as soon as you can to limit the interest.</translation>
    </message>
    <message id="Fecha límite de pago de tu tarjeta %@: %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses.">
        <source>Fecha límite de pago de tu tarjeta %@: %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses.</source>
        <translation>Payment due date of your %@ card: %@. Your balance due is %@, of which %@ has been late since %@. Pay it as soon as you can to limit the interest.</translation>
    </message>
</context>
</TS>
