<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Cargando mensajes anteriores...">
        <source>Cargando mensajes anteriores...</source>
        <translation>Loading earlier messages...</translation>
    </message>
    <message id="Pensando...">
        <source>Pensando...</source>
        <translation>Thinking...</translation>
    </message>
    <message id="Analizando situación financiera...">
        <source>Analizando situación financiera...</source>
        <translation>Analyzing your financial situation...</translation>
    </message>
    <message id="Preparando soluciones y hoja de ruta para tu alerta de riesgo.">
        <source>Preparando soluciones y hoja de ruta para tu alerta de riesgo.</source>
        <translation>Preparing solutions and a roadmap for your risk alert.</translation>
    </message>
    <message id="Texto copiado">
        <source>Texto copiado</source>
        <translation>Text copied</translation>
    </message>
    <message id="¿Descartar cambios?">
        <source>¿Descartar cambios?</source>
        <translation>Discard changes?</translation>
    </message>
    <message id="¿Estás seguro de que deseas descartar los cambios realizados en este mensaje?">
        <source>¿Estás seguro de que deseas descartar los cambios realizados en este mensaje?</source>
        <translation>Are you sure you want to discard the changes made to this message?</translation>
    </message>
    <message id="Descartar cambios">
        <source>Descartar cambios</source>
        <translation>Discard changes</translation>
    </message>
    <message id="Continuar editando">
        <source>Continuar editando</source>
        <translation>Keep editing</translation>
    </message>
    <message id="Texto">
        <source>Texto</source>
        <translation>Text</translation>
    </message>
    <message id="Pregunta a tu asistente...">
        <source>Pregunta a tu asistente...</source>
        <translation>Ask your assistant...</translation>
    </message>
    <message id="Copiar">
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message id="Compartir">
        <source>Compartir</source>
        <translation>Share</translation>
    </message>
    <message id="Reintentar">
        <source>Reintentar</source>
        <translation>Retry</translation>
    </message>
    <message id="Propuesta">
        <source>Propuesta</source>
        <translation>Proposal</translation>
    </message>
    <message id="Movimientos encontrados">
        <source>Movimientos encontrados</source>
        <translation>Movements found</translation>
    </message>
    <message id="Objetivos relacionados">
        <source>Objetivos relacionados</source>
        <translation>Related goals</translation>
    </message>
    <message id="Aviso de Inteligencia Artificial">
        <source>Aviso de Inteligencia Artificial</source>
        <translation>Artificial Intelligence Notice</translation>
    </message>
    <message id="BETA">
        <source>BETA</source>
        <translation>BETA</translation>
    </message>
    <message id="Esta función se encuentra en fase Beta experimental. La IA puede cometer errores. Se recomienda validar los datos, cálculos y decisiones financieras importantes.">
        <source>Esta función se encuentra en fase Beta experimental. La IA puede cometer errores. Se recomienda validar los datos, cálculos y decisiones financieras importantes.</source>
        <translation>This feature is in an experimental beta. AI can make mistakes. Please verify data, calculations and important financial decisions.</translation>
    </message>
    <message id="¡Buenos días!">
        <source>¡Buenos días!</source>
        <translation>Good morning!</translation>
    </message>
    <message id="¡Buenas tardes!">
        <source>¡Buenas tardes!</source>
        <translation>Good afternoon!</translation>
    </message>
    <message id="¡Buenas noches!">
        <source>¡Buenas noches!</source>
        <translation>Good evening!</translation>
    </message>
    <message id="No se pudo guardar el mensaje. Intenta de nuevo.">
        <source>No se pudo guardar el mensaje. Intenta de nuevo.</source>
        <translation>The message could not be saved. Please try again.</translation>
    </message>
    <message id="No se pudo guardar el archivo.">
        <source>No se pudo guardar el archivo.</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message id="Servidor con Alta Demanda">
        <source>Servidor con Alta Demanda</source>
        <translation>Server Under High Demand</translation>
    </message>
    <message id="Límite Temporal de Consultas">
        <source>Límite Temporal de Consultas</source>
        <translation>Temporary Query Limit</translation>
    </message>
    <message id="Problema de Conexión">
        <source>Problema de Conexión</source>
        <translation>Connection Problem</translation>
    </message>
    <message id="Mantenimiento Temporal">
        <source>Mantenimiento Temporal</source>
        <translation>Temporary Maintenance</translation>
    </message>
    <message id="Consulta No Procesada">
        <source>Consulta No Procesada</source>
        <translation>Query Not Processed</translation>
    </message>
    <message id="Aviso del Asistente">
        <source>Aviso del Asistente</source>
        <translation>Assistant Notice</translation>
    </message>
    <message id="No se pudo obtener una respuesta clara en este momento. Por favor inténtalo de nuevo.">
        <source>No se pudo obtener una respuesta clara en este momento. Por favor inténtalo de nuevo.</source>
        <translation>A clear answer could not be obtained right now. Please try again.</translation>
    </message>
    <message id="Soy tu asesor financiero personal.&#10;¿En qué te puedo ayudar hoy?">
        <source>Soy tu asesor financiero personal.
¿En qué te puedo ayudar hoy?</source>
        <translation>I'm your personal financial advisor.
How can I help you today?</translation>
    </message>
    <message id="${applicationName} IA (Beta) puede cometer errores. Verifica la información importante.">
        <source>${applicationName} IA (Beta) puede cometer errores. Verifica la información importante.</source>
        <translation>${applicationName} AI (Beta) can make mistakes. Check important information.</translation>
    </message>
    <message id="Registra un gasto de $350 en Restaurante con mi tarjeta %@">
        <source>Registra un gasto de $350 en Restaurante con mi tarjeta %@</source>
        <translation>Record a $350 Restaurant expense on my %@ card</translation>
    </message>
    <message id="Registra un gasto de $250 en Supermercado con mi tarjeta de crédito">
        <source>Registra un gasto de $250 en Supermercado con mi tarjeta de crédito</source>
        <translation>Record a $250 Groceries expense on my credit card</translation>
    </message>
    <message id="Crea una meta de ahorro para 'Vacaciones' con objetivo de $25,000">
        <source>Crea una meta de ahorro para 'Vacaciones' con objetivo de $25,000</source>
        <translation>Create a savings goal for 'Vacation' with a target of $25,000</translation>
    </message>
    <message id="Crea un presupuesto mensual de $4,000 para Comida y Supermercado">
        <source>Crea un presupuesto mensual de $4,000 para Comida y Supermercado</source>
        <translation>Create a $4,000 monthly budget for Food and Groceries</translation>
    </message>
    <message id="Crea una cuenta de ahorro llamada 'Fondo de Emergencia' con $5,000">
        <source>Crea una cuenta de ahorro llamada 'Fondo de Emergencia' con $5,000</source>
        <translation>Create a savings account called 'Emergency Fund' with $5,000</translation>
    </message>
    <message id="Registra un ingreso de $15,000 por concepto de Nómina en mi cuenta de Débito">
        <source>Registra un ingreso de $15,000 por concepto de Nómina en mi cuenta de Débito</source>
        <translation>Record $15,000 of Payroll income in my Debit account</translation>
    </message>
    <message id="¿Cuánto he gastado en %@ en lo que va del año?">
        <source>¿Cuánto he gastado en %@ en lo que va del año?</source>
        <translation>How much have I spent on %@ so far this year?</translation>
    </message>
    <message id="¿Cuánto debo actualmente en mis tarjetas de crédito y cuándo es mi corte?">
        <source>¿Cuánto debo actualmente en mis tarjetas de crédito y cuándo es mi corte?</source>
        <translation>How much do I currently owe on my credit cards, and when is my statement date?</translation>
    </message>
    <message id="¿Cuál fue mi mayor gasto registrado este mes?">
        <source>¿Cuál fue mi mayor gasto registrado este mes?</source>
        <translation>What was my biggest recorded expense this month?</translation>
    </message>
    <message id="¿Cuánto pago en total cada mes en servicios y suscripciones fijas?">
        <source>¿Cuánto pago en total cada mes en servicios y suscripciones fijas?</source>
        <translation>How much do I pay in total each month for utilities and fixed subscriptions?</translation>
    </message>
    <message id="Busca mis compras recientes en Farmacia y cuánto he gastado">
        <source>Busca mis compras recientes en Farmacia y cuánto he gastado</source>
        <translation>Find my recent Pharmacy purchases and how much I have spent</translation>
    </message>
    <message id="¿Qué pagos o cobros tengo programados para los próximos 7 días?">
        <source>¿Qué pagos o cobros tengo programados para los próximos 7 días?</source>
        <translation>What payments or collections do I have scheduled for the next 7 days?</translation>
    </message>
    <message id="¿Cómo está mi liquidez real y mi margen libre de ahorro este mes?">
        <source>¿Cómo está mi liquidez real y mi margen libre de ahorro este mes?</source>
        <translation>How are my actual liquidity and my free savings margin this month?</translation>
    </message>
    <message id="Analiza mis compromisos fijos y dime dónde puedo recortar gastos">
        <source>Analiza mis compromisos fijos y dime dónde puedo recortar gastos</source>
        <translation>Analyze my fixed commitments and tell me where I can cut expenses</translation>
    </message>
    <message id="¿Tengo riesgo de liquidez para cubrir mis pagos de los próximos días?">
        <source>¿Tengo riesgo de liquidez para cubrir mis pagos de los próximos días?</source>
        <translation>Am I at liquidity risk for covering my payments in the coming days?</translation>
    </message>
    <message id="¿Puedo comprarme un gusto de $5,000 sin descompensar mi liquidez?">
        <source>¿Puedo comprarme un gusto de $5,000 sin descompensar mi liquidez?</source>
        <translation>Can I treat myself to a $5,000 purchase without upsetting my liquidity?</translation>
    </message>
    <message id="Evalúa si me conviene liquidar mi tarjeta de crédito o mantener liquidez en débito">
        <source>Evalúa si me conviene liquidar mi tarjeta de crédito o mantener liquidez en débito</source>
        <translation>Assess whether I should pay off my credit card or keep liquidity in debit</translation>
    </message>
    <message id="¿Qué porcentaje de mis ingresos se va a deudas y compromisos fijos?">
        <source>¿Qué porcentaje de mis ingresos se va a deudas y compromisos fijos?</source>
        <translation>What percentage of my income goes to debts and fixed commitments?</translation>
    </message>
    <message id="¿Cómo registro compras a Meses Sin Intereses (MSI) y cómo se calculan?">
        <source>¿Cómo registro compras a Meses Sin Intereses (MSI) y cómo se calculan?</source>
        <translation>How do I record interest-free installment purchases (MSI), and how are they calculated?</translation>
    </message>
    <message id="¿Cómo funcionan las fechas de corte y límite de pago en mis tarjetas?">
        <source>¿Cómo funcionan las fechas de corte y límite de pago en mis tarjetas?</source>
        <translation>How do statement dates and payment due dates work on my cards?</translation>
    </message>
    <message id="¿Cómo agrego aportaciones a mis metas y afectan mis cuentas bancarias?">
        <source>¿Cómo agrego aportaciones a mis metas y afectan mis cuentas bancarias?</source>
        <translation>How do I add contributions to my goals, and do they affect my bank accounts?</translation>
    </message>
    <message id="¿Qué diferencia hay entre el Criterio de Caja y Devengado en Inicio?">
        <source>¿Qué diferencia hay entre el Criterio de Caja y Devengado en Inicio?</source>
        <translation>What is the difference between Cash Basis and Accrual on Home?</translation>
    </message>
    <message id="¿Qué sucede si elimino o pauso un gasto recurrente?">
        <source>¿Qué sucede si elimino o pauso un gasto recurrente?</source>
        <translation>What happens if I delete or pause a recurring expense?</translation>
    </message>
    <message id="¿Cómo configuro el rendimiento de una cuenta de ahorro o inversión?">
        <source>¿Cómo configuro el rendimiento de una cuenta de ahorro o inversión?</source>
        <translation>How do I set up the yield of a savings or investment account?</translation>
    </message>
    <message id="Consultando guía y funciones de ${applicationName}...">
        <source>Consultando guía y funciones de ${applicationName}...</source>
        <translation>Checking ${applicationName}'s guide and features...</translation>
    </message>
    <message id="Preparando respuesta de asistencia...">
        <source>Preparando respuesta de asistencia...</source>
        <translation>Preparing a help reply...</translation>
    </message>
    <message id="Redactando respuesta...">
        <source>Redactando respuesta...</source>
        <translation>Writing the reply...</translation>
    </message>
    <message id="Diseñando objetivo de ahorro personalizado...">
        <source>Diseñando objetivo de ahorro personalizado...</source>
        <translation>Designing a personalized savings goal...</translation>
    </message>
    <message id="Calculando meta y aportes mensuales...">
        <source>Calculando meta y aportes mensuales...</source>
        <translation>Calculating target and monthly contributions...</translation>
    </message>
    <message id="Generando tarjeta de propuesta interactiva...">
        <source>Generando tarjeta de propuesta interactiva...</source>
        <translation>Creating an interactive proposal card...</translation>
    </message>
    <message id="Buscando movimientos en tu historial...">
        <source>Buscando movimientos en tu historial...</source>
        <translation>Searching your transaction history...</translation>
    </message>
    <message id="Calculando sumas y promedios exactos...">
        <source>Calculando sumas y promedios exactos...</source>
        <translation>Calculating exact totals and averages...</translation>
    </message>
    <message id="Preparando vista previa de registros...">
        <source>Preparando vista previa de registros...</source>
        <translation>Preparing a preview of the records...</translation>
    </message>
    <message id="Analizando tu liquidez y flujo mensual...">
        <source>Analizando tu liquidez y flujo mensual...</source>
        <translation>Analyzing your liquidity and monthly cash flow...</translation>
    </message>
    <message id="Verificando deudas y compromisos fijos...">
        <source>Verificando deudas y compromisos fijos...</source>
        <translation>Checking debts and fixed commitments...</translation>
    </message>
    <message id="Evaluando el impacto en tus finanzas...">
        <source>Evaluando el impacto en tus finanzas...</source>
        <translation>Assessing the impact on your finances...</translation>
    </message>
    <message id="Redactando veredicto financiero...">
        <source>Redactando veredicto financiero...</source>
        <translation>Writing the financial verdict...</translation>
    </message>
    <message id="Revisando saldos de cuentas y tarjetas...">
        <source>Revisando saldos de cuentas y tarjetas...</source>
        <translation>Reviewing account and card balances...</translation>
    </message>
    <message id="Evaluando compromisos fijos y meses sin intereses...">
        <source>Evaluando compromisos fijos y meses sin intereses...</source>
        <translation>Assessing fixed commitments and interest-free installments...</translation>
    </message>
    <message id="Calculando liquidez neta y margen libre...">
        <source>Calculando liquidez neta y margen libre...</source>
        <translation>Calculating net liquidity and free margin...</translation>
    </message>
    <message id="Generando diagnóstico financiero verificado...">
        <source>Generando diagnóstico financiero verificado...</source>
        <translation>Preparing a verified financial diagnosis...</translation>
    </message>
    <message id="Consultando avance de tus objetivos...">
        <source>Consultando avance de tus objetivos...</source>
        <translation>Checking your goals' progress...</translation>
    </message>
    <message id="Verificando límites de presupuestos...">
        <source>Verificando límites de presupuestos...</source>
        <translation>Checking budget limits...</translation>
    </message>
    <message id="Redactando resumen con cifras exactas...">
        <source>Redactando resumen con cifras exactas...</source>
        <translation>Writing a summary with exact figures...</translation>
    </message>
    <message id="Organizando ideas...">
        <source>Organizando ideas...</source>
        <translation>Organizing ideas...</translation>
    </message>
    <message id="No se pudo abrir el micrófono.">
        <source>No se pudo abrir el micrófono.</source>
        <translation>The microphone could not be opened.</translation>
    </message>
    <message id="No se pudo iniciar el reconocimiento de voz.">
        <source>No se pudo iniciar el reconocimiento de voz.</source>
        <translation>Speech recognition could not be started.</translation>
    </message>
    <message id="El modelo de reconocimiento de voz no está instalado.">
        <source>El modelo de reconocimiento de voz no está instalado.</source>
        <translation>The speech recognition model is not installed.</translation>
    </message>
    <message id="No se pudo cargar el modelo de reconocimiento de voz.">
        <source>No se pudo cargar el modelo de reconocimiento de voz.</source>
        <translation>The speech recognition model could not be loaded.</translation>
    </message>
    <message id="El dictado por voz no está disponible en español en este equipo.">
        <source>El dictado por voz no está disponible en español en este equipo.</source>
        <translation>Voice dictation is not available in Spanish on this computer.</translation>
    </message>
    <message id="No se encontró un micrófono.">
        <source>No se encontró un micrófono.</source>
        <translation>No microphone was found.</translation>
    </message>
    <message id="El micrófono no admite el formato de audio del dictado.">
        <source>El micrófono no admite el formato de audio del dictado.</source>
        <translation>The microphone does not support the dictation's audio format.</translation>
    </message>
    <message id="Confirmar Movimiento">
        <source>Confirmar Movimiento</source>
        <translation>Confirm Movement</translation>
    </message>
    <message id="Confirmar y Crear Cuenta">
        <source>Confirmar y Crear Cuenta</source>
        <translation>Confirm and Create Account</translation>
    </message>
    <message id="Confirmar y Crear Categoría">
        <source>Confirmar y Crear Categoría</source>
        <translation>Confirm and Create Category</translation>
    </message>
    <message id="Confirmar y Crear Objetivo">
        <source>Confirmar y Crear Objetivo</source>
        <translation>Confirm and Create Goal</translation>
    </message>
    <message id="Confirmar y Aplicar Presupuesto">
        <source>Confirmar y Aplicar Presupuesto</source>
        <translation>Confirm and Apply Budget</translation>
    </message>
    <message id="¿Deseas registrar este movimiento en tus finanzas?">
        <source>¿Deseas registrar este movimiento en tus finanzas?</source>
        <translation>Do you want to record this movement in your finances?</translation>
    </message>
    <message id="¿Deseas crear esta cuenta en tus finanzas?">
        <source>¿Deseas crear esta cuenta en tus finanzas?</source>
        <translation>Do you want to create this account in your finances?</translation>
    </message>
    <message id="¿Deseas crear esta categoría en tus finanzas?">
        <source>¿Deseas crear esta categoría en tus finanzas?</source>
        <translation>Do you want to create this category in your finances?</translation>
    </message>
    <message id="¿Deseas crear este objetivo en tus finanzas?">
        <source>¿Deseas crear este objetivo en tus finanzas?</source>
        <translation>Do you want to create this goal in your finances?</translation>
    </message>
    <message id="¿Deseas aplicar este presupuesto en tus finanzas?">
        <source>¿Deseas aplicar este presupuesto en tus finanzas?</source>
        <translation>Do you want to apply this budget to your finances?</translation>
    </message>
    <message id="¿Deseas aplicar esta sugerencia en tus finanzas?">
        <source>¿Deseas aplicar esta sugerencia en tus finanzas?</source>
        <translation>Do you want to apply this suggestion to your finances?</translation>
    </message>
    <message id="Confirmar Todo (%d elementos)">
        <source>Confirmar Todo (%d elementos)</source>
        <translation>Confirm All (%d items)</translation>
    </message>
    <message id="¿Confirmar todo?">
        <source>¿Confirmar todo?</source>
        <translation>Confirm all?</translation>
    </message>
    <message id="¿Confirmar elemento?">
        <source>¿Confirmar elemento?</source>
        <translation>Confirm item?</translation>
    </message>
    <message id="¿Deseas registrar y aplicar los %d elementos sugeridos en tus finanzas?">
        <source>¿Deseas registrar y aplicar los %d elementos sugeridos en tus finanzas?</source>
        <translation>Do you want to record the %d suggested items and apply them to your finances?</translation>
    </message>
    <message id="Esta propuesta ya no está en el mensaje; no se guardó el cambio.">
        <source>Esta propuesta ya no está en el mensaje; no se guardó el cambio.</source>
        <translation>This proposal is no longer in the message; the change was not saved.</translation>
    </message>
    <message id="No se pudo guardar el cambio de la propuesta.">
        <source>No se pudo guardar el cambio de la propuesta.</source>
        <translation>The change to the proposal could not be saved.</translation>
    </message>
    <message id="Revisa los movimientos marcados antes de confirmar.">
        <source>Revisa los movimientos marcados antes de confirmar.</source>
        <translation>Review the flagged transactions before confirming.</translation>
    </message>
    <message id="No se pudieron guardar las propuestas. Inténtalo de nuevo.">
        <source>No se pudieron guardar las propuestas. Inténtalo de nuevo.</source>
        <translation>The proposals could not be saved. Please try again.</translation>
    </message>
    <message id="El monto debe ser mayor a 0.">
        <source>El monto debe ser mayor a 0.</source>
        <translation>The amount must be greater than 0.</translation>
    </message>
    <message id="Elige el último día de la serie con «Editar».">
        <source>Elige el último día de la serie con «Editar».</source>
        <translation>Choose the series' last day with “Edit”.</translation>
    </message>
    <message id="Elige una cuenta destino para la transferencia.">
        <source>Elige una cuenta destino para la transferencia.</source>
        <translation>Choose a destination account for the transfer.</translation>
    </message>
    <message id="La cuenta destino debe ser distinta de la de origen.">
        <source>La cuenta destino debe ser distinta de la de origen.</source>
        <translation>The destination account must be different from the source account.</translation>
    </message>
    <message id="Sin origen">
        <source>Sin origen</source>
        <translation>No source</translation>
    </message>
    <message id="Sin destino">
        <source>Sin destino</source>
        <translation>No destination</translation>
    </message>
    <message id="Escribe un mensaje...">
        <source>Escribe un mensaje...</source>
        <translation>Type a message...</translation>
    </message>
    <message id="Pregunta o pide registrar algo...">
        <source>Pregunta o pide registrar algo...</source>
        <translation>Ask a question or have something recorded...</translation>
    </message>
    <message id="Analizando solicitud...">
        <source>Analizando solicitud...</source>
        <translation>Analyzing request...</translation>
    </message>
    <message id="Consultando finanzas...">
        <source>Consultando finanzas...</source>
        <translation>Checking your finances...</translation>
    </message>
    <message id="Preparando respuesta...">
        <source>Preparando respuesta...</source>
        <translation>Preparing reply...</translation>
    </message>
    <message id="Pregunta o registra...">
        <source>Pregunta o registra...</source>
        <translation>Ask or record...</translation>
    </message>
    <message id="Escuchando tu petición...">
        <source>Escuchando tu petición...</source>
        <translation>Listening to your request...</translation>
    </message>
    <message id="Aplicado en tus finanzas">
        <source>Aplicado en tus finanzas</source>
        <translation>Applied to your finances</translation>
    </message>
    <message id="Por ahorrar">
        <source>Por ahorrar</source>
        <translation>Left to save</translation>
    </message>
    <message id="Aportar">
        <source>Aportar</source>
        <translation>Contribute</translation>
    </message>
    <message id="Ver detalle">
        <source>Ver detalle</source>
        <translation>View details</translation>
    </message>
    <message id="El dictado no está disponible">
        <source>El dictado no está disponible</source>
        <translation>Dictation is not available</translation>
    </message>
    <message id="Alerta analizada">
        <source>Alerta analizada</source>
        <translation>Analyzed alert</translation>
    </message>
    <message id="Revisa las propuestas marcadas antes de confirmar.">
        <source>Revisa las propuestas marcadas antes de confirmar.</source>
        <translation>Check the marked proposals before confirming.</translation>
    </message>
    <message id="Escribe el nombre de la cuenta con «Editar».">
        <source>Escribe el nombre de la cuenta con «Editar».</source>
        <translation>Write the account's name with “Edit”.</translation>
    </message>
    <message id="Cuenta sin nombre">
        <source>Cuenta sin nombre</source>
        <translation>Unnamed account</translation>
    </message>
    <message id="Registré la transferencia de %1$@ de %2$@ a %3$@.">
        <source>Registré la transferencia de %1$@ de %2$@ a %3$@.</source>
        <translation>I recorded the transfer of %1$@ from %2$@ to %3$@.</translation>
    </message>
    <message id="Registré el ingreso de %1$@ por %2$@ en %3$@.">
        <source>Registré el ingreso de %1$@ por %2$@ en %3$@.</source>
        <translation>I recorded your %1$@ income of %2$@ in %3$@.</translation>
    </message>
    <message id="Registré tu gasto de %1$@ por %2$@ con tu cuenta %3$@.">
        <source>Registré tu gasto de %1$@ por %2$@ con tu cuenta %3$@.</source>
        <translation>I recorded your %1$@ expense of %2$@ on your %3$@ account.</translation>
    </message>
    <message id="Registré %d movimientos en tus finanzas.">
        <source>Registré %d movimientos en tus finanzas.</source>
        <translation>I recorded %d movements in your finances.</translation>
    </message>
    <message id="Guardé la cuenta %@.">
        <source>Guardé la cuenta %@.</source>
        <translation>I saved the account %@.</translation>
    </message>
    <message id="Guardé %d cuentas.">
        <source>Guardé %d cuentas.</source>
        <translation>I saved %d accounts.</translation>
    </message>
    <message id="Guardé la categoría %@.">
        <source>Guardé la categoría %@.</source>
        <translation>I saved the category %@.</translation>
    </message>
    <message id="Guardé %d categorías.">
        <source>Guardé %d categorías.</source>
        <translation>I saved %d categories.</translation>
    </message>
    <message id="Registré tu aportación de %1$@ a %2$@.">
        <source>Registré tu aportación de %1$@ a %2$@.</source>
        <translation>I recorded your contribution of %1$@ to %2$@.</translation>
    </message>
    <message id="Guardé el objetivo %@.">
        <source>Guardé el objetivo %@.</source>
        <translation>I saved the goal %@.</translation>
    </message>
    <message id="Guardé %d objetivos.">
        <source>Guardé %d objetivos.</source>
        <translation>I saved %d goals.</translation>
    </message>
    <message id="Apliqué el presupuesto de %@.">
        <source>Apliqué el presupuesto de %@.</source>
        <translation>I applied the budget for %@.</translation>
    </message>
    <message id="Apliqué %d presupuestos.">
        <source>Apliqué %d presupuestos.</source>
        <translation>I applied %d budgets.</translation>
    </message>
    <message id="Ese pago recurrente ya no está en tus finanzas.">
        <source>Ese pago recurrente ya no está en tus finanzas.</source>
        <translation>That recurring payment is no longer in your finances.</translation>
    </message>
    <message id="Este pago ya fue confirmado.">
        <source>Este pago ya fue confirmado.</source>
        <translation>This payment was already confirmed.</translation>
    </message>
    <message id="Confirmé tu pago de %1$@ por %2$@.">
        <source>Confirmé tu pago de %1$@ por %2$@.</source>
        <translation>I confirmed your %1$@ payment of %2$@.</translation>
    </message>
    <message id="Pago por confirmar del %@">
        <source>Pago por confirmar del %@</source>
        <translation>Payment to confirm of %@</translation>
    </message>
    <message id="Eliminar sugerencia">
        <source>Eliminar sugerencia</source>
        <translation>Delete suggestion</translation>
    </message>
    <message id="%d MSI">
        <source>%d MSI</source>
        <translation>%d interest-free months</translation>
    </message>
    <message id="Finaliza: %@">
        <source>Finaliza: %@</source>
        <translation>Ends: %@</translation>
    </message>
    <message id="(%@/m)">
        <source>(%@/m)</source>
        <translation>(%@/mo)</translation>
    </message>
    <message id="%@/mes">
        <source>%@/mes</source>
        <translation>%@/month</translation>
    </message>
    <message id="Modificar Cuenta">
        <source>Modificar Cuenta</source>
        <translation>Update Account</translation>
    </message>
    <message id="Eliminar cuenta">
        <source>Eliminar cuenta</source>
        <translation>Delete account</translation>
    </message>
    <message id="Modificar Categoría">
        <source>Modificar Categoría</source>
        <translation>Update Category</translation>
    </message>
    <message id="Categoría de Ingreso">
        <source>Categoría de Ingreso</source>
        <translation>Income Category</translation>
    </message>
    <message id="Categoría de Gasto">
        <source>Categoría de Gasto</source>
        <translation>Expense Category</translation>
    </message>
    <message id="Aportación">
        <source>Aportación</source>
        <translation>Contribution</translation>
    </message>
    <message id="Modificar Objetivo">
        <source>Modificar Objetivo</source>
        <translation>Update Goal</translation>
    </message>
    <message id="Objetivo de ahorro">
        <source>Objetivo de ahorro</source>
        <translation>Savings goal</translation>
    </message>
    <message id="Eliminar objetivo">
        <source>Eliminar objetivo</source>
        <translation>Delete goal</translation>
    </message>
    <message id="Ajuste de límite: %@ → %@/mes">
        <source>Ajuste de límite: %@ → %@/mes</source>
        <translation>Limit change: %@ → %@/month</translation>
    </message>
    <message id="Modificar Presupuesto Existente">
        <source>Modificar Presupuesto Existente</source>
        <translation>Update Existing Budget</translation>
    </message>
    <message id="Nuevo Presupuesto Mensual">
        <source>Nuevo Presupuesto Mensual</source>
        <translation>New Monthly Budget</translation>
    </message>
    <message id="Eliminar presupuesto">
        <source>Eliminar presupuesto</source>
        <translation>Delete budget</translation>
    </message>
    <message id="Elige si es un gasto, un ingreso o una transferencia con «Editar».">
        <source>Elige si es un gasto, un ingreso o una transferencia con «Editar».</source>
        <translation>Choose whether it is an expense, an income or a transfer with “Edit”.</translation>
    </message>
    <message id="Elige la cuenta del movimiento con «Editar».">
        <source>Elige la cuenta del movimiento con «Editar».</source>
        <translation>Choose the movement's account with “Edit”.</translation>
    </message>
    <message id="Confirmar Pago">
        <source>Confirmar Pago</source>
        <translation>Confirm Payment</translation>
    </message>
    <message id="Confirmar Aportación">
        <source>Confirmar Aportación</source>
        <translation>Confirm Contribution</translation>
    </message>
    <message id="¿Deseas confirmar este pago en tus finanzas?">
        <source>¿Deseas confirmar este pago en tus finanzas?</source>
        <translation>Do you want to confirm this payment in your finances?</translation>
    </message>
    <message id="¿Deseas registrar esta aportación en tus finanzas?">
        <source>¿Deseas registrar esta aportación en tus finanzas?</source>
        <translation>Do you want to record this contribution in your finances?</translation>
    </message>
</context>
</TS>
