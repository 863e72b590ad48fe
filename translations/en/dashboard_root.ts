<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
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
    <message id="1 movimiento">
        <source>1 movimiento</source>
        <translation>1 transaction</translation>
    </message>
    <message id="%d movimientos">
        <source>%d movimientos</source>
        <translation>%d transactions</translation>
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
    <message id="1 gasto de Wallet por revisar">
        <source>1 gasto de Wallet por revisar</source>
        <translation>1 Wallet expense to review</translation>
    </message>
    <message id="%d gastos de Wallet por revisar">
        <source>%d gastos de Wallet por revisar</source>
        <translation>%d Wallet expenses to review</translation>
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
    <message id="%lld previsiones ocultas">
        <source>%lld previsiones ocultas</source>
        <translation>%lld hidden forecasts</translation>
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
</context>
</TS>
