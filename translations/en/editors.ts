<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Editar Cuenta">
        <source>Editar Cuenta</source>
        <translation>Edit Account</translation>
    </message>
    <message id="Nueva Cuenta">
        <source>Nueva Cuenta</source>
        <translation>New Account</translation>
    </message>
    <message id="Abrir">
        <source>Abrir</source>
        <translation>Open</translation>
    </message>
    <message id="Guardar">
        <source>Guardar</source>
        <translation>Save</translation>
    </message>
    <message id="Nombre de la cuenta">
        <source>Nombre de la cuenta</source>
        <translation>Account name</translation>
    </message>
    <message id="Moneda">
        <source>Moneda</source>
        <translation>Currency</translation>
    </message>
    <message id="Cuenta principal">
        <source>Cuenta principal</source>
        <translation>Main account</translation>
    </message>
    <message id="Ocultar cuenta">
        <source>Ocultar cuenta</source>
        <translation>Hide account</translation>
    </message>
    <message id="Eliminar Cuenta">
        <source>Eliminar Cuenta</source>
        <translation>Delete Account</translation>
    </message>
    <message id="Eliminar esta cuenta borrará permanentemente todos sus movimientos asociados y modificará tus balances acumulados. Si solo deseas dejar de ver la cuenta y conservar tus registros históricos, elige 'Ocultar cuenta'.">
        <source>Eliminar esta cuenta borrará permanentemente todos sus movimientos asociados y modificará tus balances acumulados. Si solo deseas dejar de ver la cuenta y conservar tus registros históricos, elige 'Ocultar cuenta'.</source>
        <translation>Deleting this account permanently erases all of its movements and changes your accumulated balances. If you only want to stop seeing the account and keep its history, choose 'Hide account'.</translation>
    </message>
    <message id="Las transferencias recibidas de otras cuentas se conservan en ellas, sin cuenta de destino.">
        <source>Las transferencias recibidas de otras cuentas se conservan en ellas, sin cuenta de destino.</source>
        <translation>Transfers received from other accounts stay on those accounts, with no destination account.</translation>
    </message>
    <message id="Ocultar cuenta (Recomendado)">
        <source>Ocultar cuenta (Recomendado)</source>
        <translation>Hide account (Recommended)</translation>
    </message>
    <message id="Eliminar cuenta y movimientos">
        <source>Eliminar cuenta y movimientos</source>
        <translation>Delete account and movements</translation>
    </message>
    <message id="Editar Movimiento">
        <source>Editar Movimiento</source>
        <translation>Edit Movement</translation>
    </message>
    <message id="Nuevo Movimiento">
        <source>Nuevo Movimiento</source>
        <translation>New Movement</translation>
    </message>
    <message id="Descripción (ej. Supermercado, Cine)">
        <source>Descripción (ej. Supermercado, Cine)</source>
        <translation>Description (e.g. Groceries, Cinema)</translation>
    </message>
    <message id="Recordatorio de Pago">
        <source>Recordatorio de Pago</source>
        <translation>Payment Reminder</translation>
    </message>
    <message id="Modificar fecha de inicio">
        <source>Modificar fecha de inicio</source>
        <translation>Change start date</translation>
    </message>
    <message id="Cambio de Fecha">
        <source>Cambio de Fecha</source>
        <translation>Date Change</translation>
    </message>
    <message id="Trasladar Movimientos">
        <source>Trasladar Movimientos</source>
        <translation>Move Payments</translation>
    </message>
    <message id="Aceptar">
        <source>Aceptar</source>
        <translation>OK</translation>
    </message>
    <message id="Eliminar pagos anteriores">
        <source>Eliminar pagos anteriores</source>
        <translation>Delete earlier payments</translation>
    </message>
    <message id="Mantener pagos anteriores">
        <source>Mantener pagos anteriores</source>
        <translation>Keep earlier payments</translation>
    </message>
    <message id="Eliminar Movimiento">
        <source>Eliminar Movimiento</source>
        <translation>Delete Transaction</translation>
    </message>
    <message id="A plazos">
        <source>A plazos</source>
        <translation>Installments</translation>
    </message>
    <message id="Cashback">
        <source>Cashback</source>
        <translation>Cashback</translation>
    </message>
    <message id="Recordatorio">
        <source>Recordatorio</source>
        <translation>Reminder</translation>
    </message>
    <message id="Fijo">
        <source>Fijo</source>
        <translation>Fixed</translation>
    </message>
    <message id="Variable">
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message id="Estimación mensual que se ajusta automáticamente con tus movimientos reales.">
        <source>Estimación mensual que se ajusta automáticamente con tus movimientos reales.</source>
        <translation>Monthly estimate that adjusts automatically with your actual transactions.</translation>
    </message>
    <message id="Frecuencia">
        <source>Frecuencia</source>
        <translation>Frequency</translation>
    </message>
    <message id="Configuración Avanzada">
        <source>Configuración Avanzada</source>
        <translation>Advanced Settings</translation>
    </message>
    <message id="Tiene fecha de finalización">
        <source>Tiene fecha de finalización</source>
        <translation>Has an end date</translation>
    </message>
    <message id="Finaliza el">
        <source>Finaliza el</source>
        <translation>Ends on</translation>
    </message>
    <message id="Requiere confirmación manual">
        <source>Requiere confirmación manual</source>
        <translation>Requires manual confirmation</translation>
    </message>
    <message id="Al activarlo, te pedirá confirmar el pago antes de aplicarlo. Si lo desactivas, se registrará en automático en la fecha programada.">
        <source>Al activarlo, te pedirá confirmar el pago antes de aplicarlo. Si lo desactivas, se registrará en automático en la fecha programada.</source>
        <translation>When on, you will be asked to confirm each payment before it is applied. When off, it is recorded automatically on the scheduled date.</translation>
    </message>
    <message id="Desactivar recurrencia">
        <source>Desactivar recurrencia</source>
        <translation>Turn off recurrence</translation>
    </message>
    <message id="Compra a Plazos">
        <source>Compra a Plazos</source>
        <translation>Installment Purchase</translation>
    </message>
    <message id="Total de cuotas">
        <source>Total de cuotas</source>
        <translation>Number of payments</translation>
    </message>
    <message id="Pago estimado">
        <source>Pago estimado</source>
        <translation>Estimated payment</translation>
    </message>
    <message id="Último pago">
        <source>Último pago</source>
        <translation>Last payment</translation>
    </message>
    <message id="Desactivar compra a plazos">
        <source>Desactivar compra a plazos</source>
        <translation>Turn off installments</translation>
    </message>
    <message id="Cuenta Destino">
        <source>Cuenta Destino</source>
        <translation>Destination Account</translation>
    </message>
    <message id="Personalizado...">
        <source>Personalizado...</source>
        <translation>Custom...</translation>
    </message>
    <message id="¿Cambiar a movimiento recurrente?">
        <source>¿Cambiar a movimiento recurrente?</source>
        <translation>Switch to a recurring transaction?</translation>
    </message>
    <message id="Actualmente este movimiento está configurado a plazos. Al cambiar a recurrente, se reemplazará dicha configuración.">
        <source>Actualmente este movimiento está configurado a plazos. Al cambiar a recurrente, se reemplazará dicha configuración.</source>
        <translation>This transaction is currently set up in installments. Switching to recurring will replace that setup.</translation>
    </message>
    <message id="Cambiar">
        <source>Cambiar</source>
        <translation>Switch</translation>
    </message>
    <message id="¿Cambiar a compra a plazos?">
        <source>¿Cambiar a compra a plazos?</source>
        <translation>Switch to an installment purchase?</translation>
    </message>
    <message id="Actualmente este movimiento está configurado como recurrente. Al diferir a plazos, se reemplazará dicha configuración.">
        <source>Actualmente este movimiento está configurado como recurrente. Al diferir a plazos, se reemplazará dicha configuración.</source>
        <translation>This transaction is currently set up as recurring. Splitting it into installments will replace that setup.</translation>
    </message>
    <message id="Cambiar la fecha de inicio hacia adelante afectará la suma actual de tus finanzas si decides eliminar los pagos anteriores. ¿Deseas eliminar los pagos anteriores o mantenerlos intactos y continuar los pagos desde la nueva fecha?">
        <source>Cambiar la fecha de inicio hacia adelante afectará la suma actual de tus finanzas si decides eliminar los pagos anteriores. ¿Deseas eliminar los pagos anteriores o mantenerlos intactos y continuar los pagos desde la nueva fecha?</source>
        <translation>Moving the start date forward will affect your current totals if you delete the earlier payments. Do you want to delete the earlier payments, or keep them and continue the payments from the new date?</translation>
    </message>
    <message id="Se crearán nuevos pagos pendientes para los meses anteriores. Los pagos ya realizados se mantendrán pagados pero se trasladarán a los nuevos días de pago.">
        <source>Se crearán nuevos pagos pendientes para los meses anteriores. Los pagos ya realizados se mantendrán pagados pero se trasladarán a los nuevos días de pago.</source>
        <translation>New pending payments will be created for the earlier months. Payments already made stay paid but move to the new payment days.</translation>
    </message>
    <message id="Se trasladarán las fechas de los movimientos ya realizados al nuevo día, respetando su estado de pagado.">
        <source>Se trasladarán las fechas de los movimientos ya realizados al nuevo día, respetando su estado de pagado.</source>
        <translation>The dates of the payments already made will move to the new day, keeping them paid.</translation>
    </message>
    <message id="¿Eliminar este movimiento?">
        <source>¿Eliminar este movimiento?</source>
        <translation>Delete this transaction?</translation>
    </message>
    <message id="Gasto fijo">
        <source>Gasto fijo</source>
        <translation>Fixed expense</translation>
    </message>
    <message id="Ingreso fijo">
        <source>Ingreso fijo</source>
        <translation>Fixed income</translation>
    </message>
    <message id="Gasto variable">
        <source>Gasto variable</source>
        <translation>Variable expense</translation>
    </message>
    <message id="Ingreso variable">
        <source>Ingreso variable</source>
        <translation>Variable income</translation>
    </message>
    <message id="Generará puntos cashback en %@">
        <source>Generará puntos cashback en %@</source>
        <translation>Will earn cashback points in %@</translation>
    </message>
    <message id="Ayer">
        <source>Ayer</source>
        <translation>Yesterday</translation>
    </message>
    <message id="Mañana">
        <source>Mañana</source>
        <translation>Tomorrow</translation>
    </message>
    <message id="Ingreso Recurrente">
        <source>Ingreso Recurrente</source>
        <translation>Recurring Income</translation>
    </message>
    <message id="Gasto Recurrente">
        <source>Gasto Recurrente</source>
        <translation>Recurring Expense</translation>
    </message>
    <message id="Seleccionar cuenta">
        <source>Seleccionar cuenta</source>
        <translation>Select account</translation>
    </message>
    <message id="Destino">
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message id="Sin tipo de cambio de %1 a %2">
        <source>Sin tipo de cambio de %1 a %2</source>
        <translation>No exchange rate from %1 to %2</translation>
    </message>
    <message id="tasa aproximada">
        <source>tasa aproximada</source>
        <translation>approximate rate</translation>
    </message>
    <message id="La fecha de finalización es anterior a la fecha del movimiento.">
        <source>La fecha de finalización es anterior a la fecha del movimiento.</source>
        <translation>The end date is before the transaction's date.</translation>
    </message>
    <message id="Se eliminará toda la serie junto con sus pagos registrados. Esta acción no se puede deshacer.">
        <source>Se eliminará toda la serie junto con sus pagos registrados. Esta acción no se puede deshacer.</source>
        <translation>The whole series and its recorded payments will be deleted. This cannot be undone.</translation>
    </message>
    <message id="Se eliminará toda la compra a plazos junto con sus pagos registrados. Esta acción no se puede deshacer.">
        <source>Se eliminará toda la compra a plazos junto con sus pagos registrados. Esta acción no se puede deshacer.</source>
        <translation>The whole installment purchase and its recorded payments will be deleted. This cannot be undone.</translation>
    </message>
    <message id="Esta acción no se puede deshacer.">
        <source>Esta acción no se puede deshacer.</source>
        <translation>This cannot be undone.</translation>
    </message>
    <message id="No se pudo eliminar el movimiento. Inténtalo de nuevo.">
        <source>No se pudo eliminar el movimiento. Inténtalo de nuevo.</source>
        <translation>The transaction could not be deleted. Please try again.</translation>
    </message>
    <message id="Ingreso">
        <source>Ingreso</source>
        <translation>Income</translation>
    </message>
    <message id="Gasto">
        <source>Gasto</source>
        <translation>Expense</translation>
    </message>
    <message id="Transferencia">
        <source>Transferencia</source>
        <translation>Transfer</translation>
    </message>
    <message id="TASA DE INTERÉS ANUAL (ORDINARIA)">
        <source>TASA DE INTERÉS ANUAL (ORDINARIA)</source>
        <translation>ANNUAL INTEREST RATE (STANDARD)</translation>
    </message>
    <message id="Opcional. Si no se especifica, el simulador usará 65% para proyecciones de financiamiento.">
        <source>Opcional. Si no se especifica, el simulador usará 65% para proyecciones de financiamiento.</source>
        <translation>Optional. If not set, the simulator uses 65% for financing projections.</translation>
    </message>
    <message id="PORCENTAJE DE CASHBACK">
        <source>PORCENTAJE DE CASHBACK</source>
        <translation>CASHBACK PERCENTAGE</translation>
    </message>
    <message id="CUENTA DESTINO">
        <source>CUENTA DESTINO</source>
        <translation>DESTINATION ACCOUNT</translation>
    </message>
    <message id="PLAZO DEL PRÉSTAMO">
        <source>PLAZO DEL PRÉSTAMO</source>
        <translation>LOAN TERM</translation>
    </message>
    <message id="TASA ANUAL">
        <source>TASA ANUAL</source>
        <translation>ANNUAL RATE</translation>
    </message>
    <message id="MONTO MÁXIMO CON RENDIMIENTO">
        <source>MONTO MÁXIMO CON RENDIMIENTO</source>
        <translation>MAXIMUM AMOUNT EARNING YIELD</translation>
    </message>
    <message id="Sin tope">
        <source>Sin tope</source>
        <translation>No cap</translation>
    </message>
    <message id="FRECUENCIA DE ABONO">
        <source>FRECUENCIA DE ABONO</source>
        <translation>PAYOUT FREQUENCY</translation>
    </message>
    <message id="TIPO DE RECOMPENSA">
        <source>TIPO DE RECOMPENSA</source>
        <translation>REWARD TYPE</translation>
    </message>
    <message id="Dinero">
        <source>Dinero</source>
        <translation>Money</translation>
    </message>
    <message id="Puntos">
        <source>Puntos</source>
        <translation>Points</translation>
    </message>
    <message id="NOMBRE DE LA UNIDAD">
        <source>NOMBRE DE LA UNIDAD</source>
        <translation>UNIT NAME</translation>
    </message>
    <message id="Ej. Puntos Premia, Millas">
        <source>Ej. Puntos Premia, Millas</source>
        <translation>E.g. Premia Points, Miles</translation>
    </message>
    <message id="Monto total">
        <source>Monto total</source>
        <translation>Total amount</translation>
    </message>
    <message id="Puntos iniciales">
        <source>Puntos iniciales</source>
        <translation>Starting points</translation>
    </message>
    <message id="Monto inicial">
        <source>Monto inicial</source>
        <translation>Starting amount</translation>
    </message>
    <message id="Rendimientos">
        <source>Rendimientos</source>
        <translation>Yield</translation>
    </message>
    <message id="Recordatorios">
        <source>Recordatorios</source>
        <translation>Reminders</translation>
    </message>
    <message id="mes">
        <source>mes</source>
        <translation>month</translation>
    </message>
    <message id="meses">
        <source>meses</source>
        <translation>months</translation>
    </message>
    <message id="La divisa no se puede modificar porque esta cuenta ya cuenta con transacciones registradas.">
        <source>La divisa no se puede modificar porque esta cuenta ya cuenta con transacciones registradas.</source>
        <translation>The currency cannot be changed because this account already has transactions.</translation>
    </message>
    <message id="Fechas de la Tarjeta">
        <source>Fechas de la Tarjeta</source>
        <translation>Card Dates</translation>
    </message>
    <message id="Primer Pago">
        <source>Primer Pago</source>
        <translation>First Payment</translation>
    </message>
    <message id="Pago Planeado (%@)">
        <source>Pago Planeado (%@)</source>
        <translation>Planned Payment (%@)</translation>
    </message>
    <message id="Débito">
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message id="Crédito">
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message id="Digital">
        <source>Digital</source>
        <translation>Digital</translation>
    </message>
    <message id="El monto «%@» no es un número válido.">
        <source>El monto «%@» no es un número válido.</source>
        <translation>The amount “%@” is not a valid number.</translation>
    </message>
    <message id="El tope de rendimiento no puede ser negativo.">
        <source>El tope de rendimiento no puede ser negativo.</source>
        <translation>The yield cap cannot be negative.</translation>
    </message>
    <message id="VALOR ESTIMADO EN %@ POR PUNTO">
        <source>VALOR ESTIMADO EN %@ POR PUNTO</source>
        <translation>ESTIMATED VALUE IN %@ PER POINT</translation>
    </message>
    <message id="El plazo del préstamo debe ser de al menos 1 mes.">
        <source>El plazo del préstamo debe ser de al menos 1 mes.</source>
        <translation>The loan term must be at least 1 month.</translation>
    </message>
    <message id="La tasa de interés no puede ser negativa.">
        <source>La tasa de interés no puede ser negativa.</source>
        <translation>The interest rate cannot be negative.</translation>
    </message>
    <message id="El porcentaje de cashback no puede ser negativo.">
        <source>El porcentaje de cashback no puede ser negativo.</source>
        <translation>The cashback percentage cannot be negative.</translation>
    </message>
    <message id="El valor del punto no puede ser negativo.">
        <source>El valor del punto no puede ser negativo.</source>
        <translation>The point value cannot be negative.</translation>
    </message>
    <message id="La tasa de rendimiento no puede ser negativa.">
        <source>La tasa de rendimiento no puede ser negativa.</source>
        <translation>The yield rate cannot be negative.</translation>
    </message>
    <message id="No hay tipo de cambio de %1 a %2. Escribe el monto que llega a la cuenta destino.">
        <source>No hay tipo de cambio de %1 a %2. Escribe el monto que llega a la cuenta destino.</source>
        <translation>There is no exchange rate from %1 to %2. Enter the amount that reaches the destination account.</translation>
    </message>
    <message id="Límite de crédito">
        <source>Límite de crédito</source>
        <translation>Credit limit</translation>
    </message>
    <message id="Sin recordatorio">
        <source>Sin recordatorio</source>
        <translation>No reminder</translation>
    </message>
    <message id="{count, plural, one {# pago} other {# pagos}}">
        <source>{count, plural, one {# pago} other {# pagos}}</source>
        <translation>{count, plural, one {# payment} other {# payments}}</translation>
    </message>
</context>
</TS>
