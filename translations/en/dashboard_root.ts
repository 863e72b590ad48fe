<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Error al procesar">
        <source>Error al procesar</source>
        <translation>Processing error</translation>
    </message>
    <message id="Ocurrió un error inesperado al analizar el documento.">
        <source>Ocurrió un error inesperado al analizar el documento.</source>
        <translation>An unexpected error occurred while analyzing the document.</translation>
    </message>
    <message id="No se pudo procesar">
        <source>No se pudo procesar</source>
        <translation>Couldn't process</translation>
    </message>
    <message id="El archivo está vacío o es demasiado grande (máximo 25 MB).">
        <source>El archivo está vacío o es demasiado grande (máximo 25 MB).</source>
        <translation>The file is empty or too large (25 MB maximum).</translation>
    </message>
    <message id="Formato no compatible. Elige un PDF, JPG o PNG.">
        <source>Formato no compatible. Elige un PDF, JPG o PNG.</source>
        <translation>Unsupported format. Choose a PDF, JPG or PNG.</translation>
    </message>
    <message id="Notificaciones">
        <source>Notificaciones</source>
        <translation>Notifications</translation>
    </message>
    <message id="Podrás seguir viendo tus notificaciones eliminadas o pasadas en el botón de la campana en la parte superior izquierda de la pantalla.">
        <source>Podrás seguir viendo tus notificaciones eliminadas o pasadas en el botón de la campana en la parte superior izquierda de la pantalla.</source>
        <translation>You can still see your dismissed or past notifications with the bell button at the top left of the screen.</translation>
    </message>
    <message id="Entendido">
        <source>Entendido</source>
        <translation>Got it</translation>
    </message>
    <message id="Todos">
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message id="Ingresos">
        <source>Ingresos</source>
        <translation>Income</translation>
    </message>
    <message id="Gastos">
        <source>Gastos</source>
        <translation>Expenses</translation>
    </message>
    <message id="Deuda: ">
        <source>Deuda: </source>
        <translation>Debt: </translation>
    </message>
    <message id="Deuda al cierre">
        <source>Deuda al cierre</source>
        <translation>Debt at close</translation>
    </message>
    <message id="Leída">
        <source>Leída</source>
        <translation>Read</translation>
    </message>
    <message id="Analizar posibles soluciones con IA">
        <source>Analizar posibles soluciones con IA</source>
        <translation>Analyze possible solutions with AI</translation>
    </message>
    <message id="Marcar todas como leídas">
        <source>Marcar todas como leídas</source>
        <translation>Mark all as read</translation>
    </message>
    <message id="Eliminar todas">
        <source>Eliminar todas</source>
        <translation>Delete all</translation>
    </message>
    <message id="Sin Notificaciones">
        <source>Sin Notificaciones</source>
        <translation>No Notifications</translation>
    </message>
    <message id="Tus finanzas y fechas de corte/pago están al día.">
        <source>Tus finanzas y fechas de corte/pago están al día.</source>
        <translation>Your finances and statement/payment dates are up to date.</translation>
    </message>
    <message id="Alerta de Riesgo">
        <source>Alerta de Riesgo</source>
        <translation>Risk Alert</translation>
    </message>
    <message id="Liquidez y Flujo">
        <source>Liquidez y Flujo</source>
        <translation>Liquidity and Cash Flow</translation>
    </message>
    <message id="Corte del Periodo">
        <source>Corte del Periodo</source>
        <translation>Statement Closing</translation>
    </message>
    <message id="Límite de Pago">
        <source>Límite de Pago</source>
        <translation>Payment Due</translation>
    </message>
    <message id="Marcar como no leído">
        <source>Marcar como no leído</source>
        <translation>Mark as unread</translation>
    </message>
    <message id="Marcar como leído">
        <source>Marcar como leído</source>
        <translation>Mark as read</translation>
    </message>
    <message id="Detalle del Cálculo">
        <source>Detalle del Cálculo</source>
        <translation>Calculation Details</translation>
    </message>
    <message id="Cálculo del Balance Previsto">
        <source>Cálculo del Balance Previsto</source>
        <translation>Projected Balance Calculation</translation>
    </message>
    <message id="Trazabilidad completa: Desde el inicio de mes hasta tu proyección a fin de mes">
        <source>Trazabilidad completa: Desde el inicio de mes hasta tu proyección a fin de mes</source>
        <translation>Full breakdown: from the start of the month to your month-end projection</translation>
    </message>
    <message id="¿Cómo se formó el saldo que tienes hoy en tus cuentas de Débito, Digitales y Efectivo?">
        <source>¿Cómo se formó el saldo que tienes hoy en tus cuentas de Débito, Digitales y Efectivo?</source>
        <translation>How did today's balance in your Debit, Digital and Cash accounts come about?</translation>
    </message>
    <message id="Proyección de lo que falta por ejecutarse desde hoy hasta el último día del mes.">
        <source>Proyección de lo que falta por ejecutarse desde hoy hasta el último día del mes.</source>
        <translation>Projection of what is still to happen from today to the last day of the month.</translation>
    </message>
    <message id="Incluye previsiones variables en ingresos y gastos">
        <source>Incluye previsiones variables en ingresos y gastos</source>
        <translation>Includes variable income and expense forecasts</translation>
    </message>
    <message id="Fórmula Global del Mes:">
        <source>Fórmula Global del Mes:</source>
        <translation>Overall Formula for the Month:</translation>
    </message>
    <message id="Aclaración sobre tus Totales del Mes">
        <source>Aclaración sobre tus Totales del Mes</source>
        <translation>About Your Month Totals</translation>
    </message>
    <message id="+ %@">
        <source>+ %@</source>
        <translation>+ %@</translation>
    </message>
    <message id="- %@">
        <source>- %@</source>
        <translation>- %@</translation>
    </message>
    <message id="Resultado exacto de tu dinero en efectivo, cuentas de débito y cuentas digitales en este instante (%@ + %@ - %@).">
        <source>Resultado exacto de tu dinero en efectivo, cuentas de débito y cuentas digitales en este instante (%@ + %@ - %@).</source>
        <translation>The exact amount of your cash, debit accounts and digital accounts right now (%@ + %@ - %@).</translation>
    </message>
    <message id="Saldo Inicial (%@) + Ingresos Totales (%@) - Gastos Totales (%@) = %@">
        <source>Saldo Inicial (%@) + Ingresos Totales (%@) - Gastos Totales (%@) = %@</source>
        <translation>Initial Balance (%@) + Total Income (%@) - Total Expenses (%@) = %@</translation>
    </message>
    <message id="Buscar por título o categoría">
        <source>Buscar por título o categoría</source>
        <translation>Search by title or category</translation>
    </message>
    <message id="No se encontraron movimientos">
        <source>No se encontraron movimientos</source>
        <translation>No transactions found</translation>
    </message>
    <message id="Presupuestos restantes">
        <source>Presupuestos restantes</source>
        <translation>Remaining budgets</translation>
    </message>
    <message id="Presupuesto">
        <source>Presupuesto</source>
        <translation>Budget</translation>
    </message>
    <message id="Confirmado">
        <source>Confirmado</source>
        <translation>Confirmed</translation>
    </message>
    <message id="Desglose de Ingresos">
        <source>Desglose de Ingresos</source>
        <translation>Income Breakdown</translation>
    </message>
    <message id="Desglose de Gastos">
        <source>Desglose de Gastos</source>
        <translation>Expense Breakdown</translation>
    </message>
    <message id="Gastado %@ de %@">
        <source>Gastado %@ de %@</source>
        <translation>Spent %@ of %@</translation>
    </message>
    <message id="Tomar Foto">
        <source>Tomar Foto</source>
        <translation>Take Photo</translation>
    </message>
    <message id="Elegir de Galería">
        <source>Elegir de Galería</source>
        <translation>Choose from Gallery</translation>
    </message>
    <message id="Elegir Archivo">
        <source>Elegir Archivo</source>
        <translation>Choose File</translation>
    </message>
    <message id="Escanear Ticket">
        <source>Escanear Ticket</source>
        <translation>Scan Receipt</translation>
    </message>
    <message id="Cargar Estado de Cuenta">
        <source>Cargar Estado de Cuenta</source>
        <translation>Upload Bank Statement</translation>
    </message>
    <message id="Crear Cuenta">
        <source>Crear Cuenta</source>
        <translation>Create Account</translation>
    </message>
    <message id="Solución: %@">
        <source>Solución: %@</source>
        <translation>Solution: %@</translation>
    </message>
    <message id="Alerta de Liquidez">
        <source>Alerta de Liquidez</source>
        <translation>Liquidity Alert</translation>
    </message>
    <message id="+%lld más en notificaciones">
        <source>+%lld más en notificaciones</source>
        <translation>+%lld more in notifications</translation>
    </message>
    <message id="Toca para ver el detalle completo">
        <source>Toca para ver el detalle completo</source>
        <translation>Tap to see full details</translation>
    </message>
    <message id="Analizando Estado de Cuenta…">
        <source>Analizando Estado de Cuenta…</source>
        <translation>Analyzing Bank Statement…</translation>
    </message>
    <message id="Analizando Ticket…">
        <source>Analizando Ticket…</source>
        <translation>Analyzing Receipt…</translation>
    </message>
    <message id="Extrayendo movimientos…">
        <source>Extrayendo movimientos…</source>
        <translation>Extracting transactions…</translation>
    </message>
    <message id="No se pudo leer el archivo.">
        <source>No se pudo leer el archivo.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message id="No se pudo leer la imagen.">
        <source>No se pudo leer la imagen.</source>
        <translation>The image could not be read.</translation>
    </message>
    <message id="NUEVO">
        <source>NUEVO</source>
        <translation>NEW</translation>
    </message>
    <message id="Toca para categorizar y vincular tu tarjeta en segundos.">
        <source>Toca para categorizar y vincular tu tarjeta en segundos.</source>
        <translation>Tap to categorize it and link your card in seconds.</translation>
    </message>
    <message id="Gastos confirmados">
        <source>Gastos confirmados</source>
        <translation>Confirmed expenses</translation>
    </message>
    <message id="Pagos realizados">
        <source>Pagos realizados</source>
        <translation>Payments made</translation>
    </message>
    <message id="Pagos pendientes">
        <source>Pagos pendientes</source>
        <translation>Pending payments</translation>
    </message>
    <message id="Abonos">
        <source>Abonos</source>
        <translation>Credits</translation>
    </message>
    <message id="Gastos por confirmar">
        <source>Gastos por confirmar</source>
        <translation>Expenses to confirm</translation>
    </message>
    <message id="Total proyectado">
        <source>Total proyectado</source>
        <translation>Projected total</translation>
    </message>
    <message id="Ingresos del mes">
        <source>Ingresos del mes</source>
        <translation>Income this month</translation>
    </message>
    <message id="Gastos del mes">
        <source>Gastos del mes</source>
        <translation>Expenses this month</translation>
    </message>
    <message id="Por cobrar hoy">
        <source>Por cobrar hoy</source>
        <translation>To collect today</translation>
    </message>
    <message id="Por pagar hoy">
        <source>Por pagar hoy</source>
        <translation>To pay today</translation>
    </message>
    <message id="Libre de deuda">
        <source>Libre de deuda</source>
        <translation>Debt free</translation>
    </message>
    <message id="Deuda acumulada">
        <source>Deuda acumulada</source>
        <translation>Accumulated debt</translation>
    </message>
    <message id="Anticipar Movimiento">
        <source>Anticipar Movimiento</source>
        <translation>Advance Transaction</translation>
    </message>
    <message id="Ingreso Variable">
        <source>Ingreso Variable</source>
        <translation>Variable Income</translation>
    </message>
    <message id="Gasto Variable">
        <source>Gasto Variable</source>
        <translation>Variable Expense</translation>
    </message>
    <message id="Ingreso Fijo">
        <source>Ingreso Fijo</source>
        <translation>Fixed Income</translation>
    </message>
    <message id="Estimación mensual">
        <source>Estimación mensual</source>
        <translation>Monthly estimate</translation>
    </message>
    <message id="Pagado">
        <source>Pagado</source>
        <translation>Paid</translation>
    </message>
    <message id="Anticipar">
        <source>Anticipar</source>
        <translation>Advance</translation>
    </message>
    <message id="Pagar">
        <source>Pagar</source>
        <translation>Pay</translation>
    </message>
    <message id="Movimientos previstos">
        <source>Movimientos previstos</source>
        <translation>Expected transactions</translation>
    </message>
    <message id="Pendientes de pago">
        <source>Pendientes de pago</source>
        <translation>Awaiting payment</translation>
    </message>
    <message id="Atrasado">
        <source>Atrasado</source>
        <translation>Overdue</translation>
    </message>
    <message id="Abonos: ">
        <source>Abonos: </source>
        <translation>Credits: </translation>
    </message>
    <message id="Total proyectado: ">
        <source>Total proyectado: </source>
        <translation>Projected total: </translation>
    </message>
    <message id="Pagos pendientes: ">
        <source>Pagos pendientes: </source>
        <translation>Pending payments: </translation>
    </message>
    <message id="Balance al cierre">
        <source>Balance al cierre</source>
        <translation>Balance at close</translation>
    </message>
    <message id="Mostrar">
        <source>Mostrar</source>
        <translation>Show</translation>
    </message>
    <message id="Ocultar Previsión">
        <source>Ocultar Previsión</source>
        <translation>Hide Forecast</translation>
    </message>
    <message id="¿Deseas ocultar esta previsión del balance previsto para este mes?">
        <source>¿Deseas ocultar esta previsión del balance previsto para este mes?</source>
        <translation>Do you want to hide this forecast from this month's projected balance?</translation>
    </message>
    <message id="¿Estás seguro de que deseas eliminar este movimiento? Esta acción no se puede deshacer y alterará tus balances.">
        <source>¿Estás seguro de que deseas eliminar este movimiento? Esta acción no se puede deshacer y alterará tus balances.</source>
        <translation>Are you sure you want to delete this transaction? This action cannot be undone and will change your balances.</translation>
    </message>
    <message id="Ocultar">
        <source>Ocultar</source>
        <translation>Hide</translation>
    </message>
    <message id="¿Estás seguro de que deseas eliminar el ticket &quot;%@&quot; y sus %d artículos asociados? Esta acción no se puede deshacer.">
        <source>¿Estás seguro de que deseas eliminar el ticket "%@" y sus %d artículos asociados? Esta acción no se puede deshacer.</source>
        <translation>Are you sure you want to delete the receipt "%@" and its %d items? This action cannot be undone.</translation>
    </message>
    <message id="Transferencias">
        <source>Transferencias</source>
        <translation>Transfers</translation>
    </message>
    <message id="No hay movimientos previstos para este mes.">
        <source>No hay movimientos previstos para este mes.</source>
        <translation>There are no expected transactions this month.</translation>
    </message>
    <message id="Ingreso estimado pendiente">
        <source>Ingreso estimado pendiente</source>
        <translation>Pending estimated income</translation>
    </message>
    <message id="Gasto estimado pendiente">
        <source>Gasto estimado pendiente</source>
        <translation>Pending estimated expense</translation>
    </message>
    <message id="Sin movimientos el día de hoy">
        <source>Sin movimientos el día de hoy</source>
        <translation>No transactions today</translation>
    </message>
    <message id="Sin pagos registrados en %@">
        <source>Sin pagos registrados en %@</source>
        <translation>No payments recorded in %@</translation>
    </message>
    <message id="Ver desglose del corte">
        <source>Ver desglose del corte</source>
        <translation>View statement breakdown</translation>
    </message>
    <message id="Ocultar este mes">
        <source>Ocultar este mes</source>
        <translation>Hide this month</translation>
    </message>
    <message id="Ingresos variables">
        <source>Ingresos variables</source>
        <translation>Variable income</translation>
    </message>
    <message id="Sin ingresos variables">
        <source>Sin ingresos variables</source>
        <translation>No variable income</translation>
    </message>
    <message id="Imágenes">
        <source>Imágenes</source>
        <translation>Images</translation>
    </message>
    <message id="PDF e imágenes">
        <source>PDF e imágenes</source>
        <translation>PDF and images</translation>
    </message>
    <message id="Elige la foto del ticket">
        <source>Elige la foto del ticket</source>
        <translation>Choose the receipt photo</translation>
    </message>
    <message id="Elige el ticket">
        <source>Elige el ticket</source>
        <translation>Choose the receipt</translation>
    </message>
    <message id="Elige el estado de cuenta">
        <source>Elige el estado de cuenta</source>
        <translation>Choose the bank statement</translation>
    </message>
    <message id="Sin ingresos en este periodo">
        <source>Sin ingresos en este periodo</source>
        <translation>No income in this period</translation>
    </message>
    <message id="Dos lentes para tus finanzas">
        <source>Dos lentes para tus finanzas</source>
        <translation>Two lenses for your finances</translation>
    </message>
    <message id="Tu baño de realidad financiera">
        <source>Tu baño de realidad financiera</source>
        <translation>Your financial reality check</translation>
    </message>
    <message id="Todas tus cuentas en un solo lugar">
        <source>Todas tus cuentas en un solo lugar</source>
        <translation>All your accounts in one place</translation>
    </message>
    <message id="Calcula cómo cerrarás el mes">
        <source>Calcula cómo cerrarás el mes</source>
        <translation>See how you'll close the month</translation>
    </message>
    <message id="Confirma tus pagos con un toque">
        <source>Confirma tus pagos con un toque</source>
        <translation>Confirm your payments with one tap</translation>
    </message>
    <message id="• **Dinero en mano**: Muestra tu realidad de hoy. Solo cuenta el dinero líquido que tienes en débito, efectivo o cuentas digitales.">
        <source>• **Dinero en mano**: Muestra tu realidad de hoy. Solo cuenta el dinero líquido que tienes en débito, efectivo o cuentas digitales.</source>
        <translation>• **Cash on Hand**: Shows where you stand today. It only counts the liquid money you have in debit, cash or digital accounts.</translation>
    </message>
    <message id="• **Compromisos**: Tu herramienta de planeación. Incluye tus gastos con tarjeta de crédito, presupuestos y pagos que están por venir en el mes.">
        <source>• **Compromisos**: Tu herramienta de planeación. Incluye tus gastos con tarjeta de crédito, presupuestos y pagos que están por venir en el mes.</source>
        <translation>• **Commitments**: Your planning tool. It includes your credit card spending, budgets and payments still to come this month.</translation>
    </message>
    <message id="• Disponible en cuentas: Es la suma total del dinero que puedes gastar hoy mismo.">
        <source>• Disponible en cuentas: Es la suma total del dinero que puedes gastar hoy mismo.</source>
        <translation>• Available in Accounts: The total money you can spend today.</translation>
    </message>
    <message id="• Libre de deuda: Te dice cuánto dinero limpio te quedaría si hoy mismo liquidaras el total de tu Deuda acumulada en tarjetas de crédito.">
        <source>• Libre de deuda: Te dice cuánto dinero limpio te quedaría si hoy mismo liquidaras el total de tu Deuda acumulada en tarjetas de crédito.</source>
        <translation>• Debt free: Tells you how much clear money you would have left if you paid off all your Accumulated debt on credit cards today.</translation>
    </message>
    <message id="• Desliza para consultar tu efectivo, tarjetas de débito, inversiones con rendimiento, puntos o tarjetas de crédito. Cada tarjeta adapta su información según el tipo de cuenta.">
        <source>• Desliza para consultar tu efectivo, tarjetas de débito, inversiones con rendimiento, puntos o tarjetas de crédito. Cada tarjeta adapta su información según el tipo de cuenta.</source>
        <translation>• Swipe to check your cash, debit cards, yield-earning investments, points or credit cards. Each card adapts its information to the account type.</translation>
    </message>
    <message id="• En tus tarjetas de crédito verás tus fechas de corte y cuánto debes pagar para no generar intereses, manteniendo tus deudas separadas de tu efectivo.">
        <source>• En tus tarjetas de crédito verás tus fechas de corte y cuánto debes pagar para no generar intereses, manteniendo tus deudas separadas de tu efectivo.</source>
        <translation>• On your credit cards you will see your statement dates and how much to pay to avoid interest, keeping your debts apart from your cash.</translation>
    </message>
    <message id="• Proyección de cierre: Estima con cuánto dinero terminarás el mes restando tus presupuestos y gastos fijos programados.">
        <source>• Proyección de cierre: Estima con cuánto dinero terminarás el mes restando tus presupuestos y gastos fijos programados.</source>
        <translation>• Closing Projection: Estimates how much money you will end the month with after your budgets and scheduled fixed expenses.</translation>
    </message>
    <message id="• Libre de deuda: Aquí te muestra cuánto dinero neto conservarás al final del mes tras pagar tus tarjetas de crédito y cubrir todos tus compromisos previstos.">
        <source>• Libre de deuda: Aquí te muestra cuánto dinero neto conservarás al final del mes tras pagar tus tarjetas de crédito y cubrir todos tus compromisos previstos.</source>
        <translation>• Debt free: Shows how much net money you will keep at the end of the month after paying your credit cards and covering all your expected commitments.</translation>
    </message>
    <message id="• Activa o apaga tus Ingresos variables arriba para simular escenarios, y toca sobre Ingresos o Gastos para desglosar de dónde sale cada monto.">
        <source>• Activa o apaga tus Ingresos variables arriba para simular escenarios, y toca sobre Ingresos o Gastos para desglosar de dónde sale cada monto.</source>
        <translation>• Turn your Variable income on or off above to simulate scenarios, and tap Income or Expenses to break down where each amount comes from.</translation>
    </message>
    <message id="• Aquí aparecerán tus suscripciones, gastos fijos, préstamos y cuotas a meses sin intereses conforme se acerque su fecha.">
        <source>• Aquí aparecerán tus suscripciones, gastos fijos, préstamos y cuotas a meses sin intereses conforme se acerque su fecha.</source>
        <translation>• Your subscriptions, fixed expenses, loans and interest-free installments will appear here as their dates approach.</translation>
    </message>
    <message id="• Solo presiona Confirmar (o Anticipar) cuando el cobro se realice para que tus saldos y proyecciones se actualicen al instante.">
        <source>• Solo presiona Confirmar (o Anticipar) cuando el cobro se realice para que tus saldos y proyecciones se actualicen al instante.</source>
        <translation>• Just press Confirm (or Advance) when the charge goes through, so your balances and projections update instantly.</translation>
    </message>
    <message id="Paso extra">
        <source>Paso extra</source>
        <translation>Extra step</translation>
    </message>
    <message id="Paso 4 de 4 • Modo Compromisos">
        <source>Paso 4 de 4 • Modo Compromisos</source>
        <translation>Step 4 of 4 • Commitments Mode</translation>
    </message>
    <message id="Paso 4 de 5 • Modo Compromisos">
        <source>Paso 4 de 5 • Modo Compromisos</source>
        <translation>Step 4 of 5 • Commitments Mode</translation>
    </message>
    <message id="1. Origen de tu Liquidez Actual">
        <source>1. Origen de tu Liquidez Actual</source>
        <translation>1. Where Your Current Liquidity Comes From</translation>
    </message>
    <message id="Pasado">
        <source>Pasado</source>
        <translation>Past</translation>
    </message>
    <message id="Saldo al Inicio de Mes">
        <source>Saldo al Inicio de Mes</source>
        <translation>Balance at Start of Month</translation>
    </message>
    <message id="Ingresos cobrados hasta hoy">
        <source>Ingresos cobrados hasta hoy</source>
        <translation>Income received so far</translation>
    </message>
    <message id="Gastos pagados hasta hoy">
        <source>Gastos pagados hasta hoy</source>
        <translation>Expenses paid so far</translation>
    </message>
    <message id="2. Liquidez Actual">
        <source>2. Liquidez Actual</source>
        <translation>2. Current Liquidity</translation>
    </message>
    <message id="3. Movimientos Pendientes">
        <source>3. Movimientos Pendientes</source>
        <translation>3. Pending Transactions</translation>
    </message>
    <message id="Futuro">
        <source>Futuro</source>
        <translation>Future</translation>
    </message>
    <message id="Ingresos por recibir">
        <source>Ingresos por recibir</source>
        <translation>Income to receive</translation>
    </message>
    <message id="Gastos por pagar">
        <source>Gastos por pagar</source>
        <translation>Expenses to pay</translation>
    </message>
    <message id="4. Balance Previsto a Fin de Mes">
        <source>4. Balance Previsto a Fin de Mes</source>
        <translation>4. Projected Month-End Balance</translation>
    </message>
    <message id="Resultado Proyectado">
        <source>Resultado Proyectado</source>
        <translation>Projected Result</translation>
    </message>
    <message id="Ingresos Totales del Mes (%@)">
        <source>Ingresos Totales del Mes (%@)</source>
        <translation>Total Income for the Month (%@)</translation>
    </message>
    <message id="Suma de los %@ cobrados hasta hoy + los %@ por recibir en lo que resta del mes.">
        <source>Suma de los %@ cobrados hasta hoy + los %@ por recibir en lo que resta del mes.</source>
        <translation>Sum of the %@ received so far + the %@ still to receive in the rest of the month.</translation>
    </message>
    <message id="Gastos Totales del Mes (%@)">
        <source>Gastos Totales del Mes (%@)</source>
        <translation>Total Expenses for the Month (%@)</translation>
    </message>
    <message id="Suma de los %@ pagados hasta hoy + los %@ por pagar en lo que resta del mes.">
        <source>Suma de los %@ pagados hasta hoy + los %@ por pagar en lo que resta del mes.</source>
        <translation>Sum of the %@ paid so far + the %@ still to pay in the rest of the month.</translation>
    </message>
    <message id="Ecuación Perfecta del Mes">
        <source>Ecuación Perfecta del Mes</source>
        <translation>The Month's Perfect Equation</translation>
    </message>
    <message id="Saldo Inicial (%@) + Ingresos Totales (%@) - Gastos Totales (%@) = Balance a Fin de Mes (%@).">
        <source>Saldo Inicial (%@) + Ingresos Totales (%@) - Gastos Totales (%@) = Balance a Fin de Mes (%@).</source>
        <translation>Initial Balance (%@) + Total Income (%@) - Total Expenses (%@) = Month-End Balance (%@).</translation>
    </message>
    <message id="Falta la cuenta">
        <source>Falta la cuenta</source>
        <translation>Account missing</translation>
    </message>
    <message id="Falta la categoría">
        <source>Falta la categoría</source>
        <translation>Category missing</translation>
    </message>
    <message id="Presupuesto no válido">
        <source>Presupuesto no válido</source>
        <translation>Invalid Budget</translation>
    </message>
    <message id="El límite del presupuesto debe ser una cantidad mayor que cero.">
        <source>El límite del presupuesto debe ser una cantidad mayor que cero.</source>
        <translation>The budget limit must be an amount greater than zero.</translation>
    </message>
    <message id="Presupuesto Actualizado">
        <source>Presupuesto Actualizado</source>
        <translation>Budget Updated</translation>
    </message>
    <message id="Se ajustó el presupuesto para '%1$@' a %2$@.">
        <source>Se ajustó el presupuesto para '%1$@' a %2$@.</source>
        <translation>The budget for '%1$@' was set to %2$@.</translation>
    </message>
    <message id="Presupuesto Creado">
        <source>Presupuesto Creado</source>
        <translation>Budget Created</translation>
    </message>
    <message id="Se creó el presupuesto para '%1$@' con un límite de %2$@.">
        <source>Se creó el presupuesto para '%1$@' con un límite de %2$@.</source>
        <translation>A budget for '%1$@' was created with a limit of %2$@.</translation>
    </message>
    <message id="No se encontraron movimientos en el estado de cuenta. Verifica que el archivo no esté protegido con contraseña.">
        <source>No se encontraron movimientos en el estado de cuenta. Verifica que el archivo no esté protegido con contraseña.</source>
        <translation>No movements were found in the bank statement. Make sure the file is not password-protected.</translation>
    </message>
    <message id="No hay conexión a internet. Revisa tu conexión a WiFi o datos móviles e inténtalo de nuevo.">
        <source>No hay conexión a internet. Revisa tu conexión a WiFi o datos móviles e inténtalo de nuevo.</source>
        <translation>No internet connection. Check your Wi-Fi or mobile data connection and try again.</translation>
    </message>
    <message id="No se pudieron reconocer datos válidos en el %@. Asegúrate de que el documento sea legible y no esté protegido o dañado.">
        <source>No se pudieron reconocer datos válidos en el %@. Asegúrate de que el documento sea legible y no esté protegido o dañado.</source>
        <translation>No valid data could be recognized in the %@. Make sure the document is legible and not protected or damaged.</translation>
    </message>
    <message id="No se pudo analizar el %@. Verifica que el archivo sea legible.">
        <source>No se pudo analizar el %@. Verifica que el archivo sea legible.</source>
        <translation>The %@ could not be analyzed. Make sure the file is legible.</translation>
    </message>
    <message id="ticket">
        <source>ticket</source>
        <translation>receipt</translation>
    </message>
    <message id="estado de cuenta">
        <source>estado de cuenta</source>
        <translation>bank statement</translation>
    </message>
    <message id="Escribe o pregunta…">
        <source>Escribe o pregunta…</source>
        <translation>Type or ask…</translation>
    </message>
    <message id="Tus datos no se muestran todavía: no hay memoria suficiente para leerlos. Cierra otras aplicaciones; aparecerán en cuanto haya memoria.">
        <source>Tus datos no se muestran todavía: no hay memoria suficiente para leerlos. Cierra otras aplicaciones; aparecerán en cuanto haya memoria.</source>
        <translation>Your data is not shown yet: there is not enough memory to read it. Close other apps; it will appear as soon as there is memory.</translation>
    </message>
    <message id="Pago sin confirmar">
        <source>Pago sin confirmar</source>
        <translation>Payment not confirmed</translation>
    </message>
    <message id="Pago confirmado">
        <source>Pago confirmado</source>
        <translation>Payment confirmed</translation>
    </message>
    <message id="Se confirmó tu pago de '%1$@' por %2$@.">
        <source>Se confirmó tu pago de '%1$@' por %2$@.</source>
        <translation>Your '%1$@' payment of %2$@ was confirmed.</translation>
    </message>
    <message id="Aportación registrada">
        <source>Aportación registrada</source>
        <translation>Contribution recorded</translation>
    </message>
    <message id="Se registró una aportación de %1$@ a '%2$@'.">
        <source>Se registró una aportación de %1$@ a '%2$@'.</source>
        <translation>A contribution of %1$@ to '%2$@' was recorded.</translation>
    </message>
    <message id="{count, plural, one {# gasto del atajo por revisar} other {# gastos del atajo por revisar}}">
        <source>{count, plural, one {# gasto del atajo por revisar} other {# gastos del atajo por revisar}}</source>
        <translation>{count, plural, one {# shortcut expense to review} other {# shortcut expenses to review}}</translation>
    </message>
    <message id="{count, plural, one {# movimiento} other {# movimientos}}">
        <source>{count, plural, one {# movimiento} other {# movimientos}}</source>
        <translation>{count, plural, one {# transaction} other {# transactions}}</translation>
    </message>
    <message id="{count, plural, one {# previsión oculta} other {# previsiones ocultas}}">
        <source>{count, plural, one {# previsión oculta} other {# previsiones ocultas}}</source>
        <translation>{count, plural, one {# hidden forecast} other {# hidden forecasts}}</translation>
    </message>
</context>
</TS>
