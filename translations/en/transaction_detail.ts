<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="%d Cuotas">
        <source>%d Cuotas</source>
        <translation>%d Installments</translation>
    </message>
    <message id="Adelantar Pago">
        <source>Adelantar Pago</source>
        <translation>Pay Ahead</translation>
    </message>
    <message id="Adelantar Pago a Plazos">
        <source>Adelantar Pago a Plazos</source>
        <translation>Pay Installments Ahead</translation>
    </message>
    <message id="Anticipar Cobro">
        <source>Anticipar Cobro</source>
        <translation>Collect Ahead</translation>
    </message>
    <message id="Anticipar Pago">
        <source>Anticipar Pago</source>
        <translation>Pay Ahead</translation>
    </message>
    <message id="Automático">
        <source>Automático</source>
        <translation>Automatic</translation>
    </message>
    <message id="Confirmar Anticipo (Hoy)">
        <source>Confirmar Anticipo (Hoy)</source>
        <translation>Confirm Advance (Today)</translation>
    </message>
    <message id="Confirmar Cobro (%@)">
        <source>Confirmar Cobro (%@)</source>
        <translation>Confirm Collection (%@)</translation>
    </message>
    <message id="Confirmar Pago (%@)">
        <source>Confirmar Pago (%@)</source>
        <translation>Confirm Payment (%@)</translation>
    </message>
    <message id="Confirmarás el desembolso de dinero el día de hoy (%@), descontándolo de tu cuenta o efectivo.">
        <source>Confirmarás el desembolso de dinero el día de hoy (%@), descontándolo de tu cuenta o efectivo.</source>
        <translation>You will confirm the outflow of money today (%@), deducting it from your account or cash.</translation>
    </message>
    <message id="Confirmarás el desembolso de dinero en la fecha seleccionada, descontándolo de tu cuenta o efectivo.">
        <source>Confirmarás el desembolso de dinero en la fecha seleccionada, descontándolo de tu cuenta o efectivo.</source>
        <translation>You will confirm the outflow of money on the selected date, deducting it from your account or cash.</translation>
    </message>
    <message id="Confirmarás el ingreso de dinero el día de hoy (%@), sumándolo a tu cuenta o efectivo.">
        <source>Confirmarás el ingreso de dinero el día de hoy (%@), sumándolo a tu cuenta o efectivo.</source>
        <translation>You will confirm the inflow of money today (%@), adding it to your account or cash.</translation>
    </message>
    <message id="Confirmarás el ingreso de dinero en la fecha seleccionada, sumándolo a tu cuenta o efectivo.">
        <source>Confirmarás el ingreso de dinero en la fecha seleccionada, sumándolo a tu cuenta o efectivo.</source>
        <translation>You will confirm the inflow of money on the selected date, adding it to your account or cash.</translation>
    </message>
    <message id="Confirmarás que esta cuota se carga a tu tarjeta el día de hoy (%@). No significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo.">
        <source>Confirmarás que esta cuota se carga a tu tarjeta el día de hoy (%@). No significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo.</source>
        <translation>You will confirm that this installment is charged to your card today (%@). This does not pay the card off with the bank; it records the charge in your balance.</translation>
    </message>
    <message id="Confirmarás que esta cuota se cargó a tu tarjeta en la fecha seleccionada. Esto no significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo.">
        <source>Confirmarás que esta cuota se cargó a tu tarjeta en la fecha seleccionada. Esto no significa liquidar la tarjeta al banco, sino registrar el cobro en tu saldo.</source>
        <translation>You will confirm that this installment was charged to your card on the selected date. This does not pay the card off with the bank; it records the charge in your balance.</translation>
    </message>
    <message id="Desmarcar Cobro de Este Mes">
        <source>Desmarcar Cobro de Este Mes</source>
        <translation>Unmark This Month's Collection</translation>
    </message>
    <message id="Desmarcar Pago de Este Mes">
        <source>Desmarcar Pago de Este Mes</source>
        <translation>Unmark This Month's Payment</translation>
    </message>
    <message id="Detalle de Movimiento">
        <source>Detalle de Movimiento</source>
        <translation>Transaction Detail</translation>
    </message>
    <message id="Detener / Finalizar Recurrente">
        <source>Detener / Finalizar Recurrente</source>
        <translation>Stop / End Recurring</translation>
    </message>
    <message id="Detener Movimiento Recurrente">
        <source>Detener Movimiento Recurrente</source>
        <translation>Stop Recurring Transaction</translation>
    </message>
    <message id="Detener a partir de hoy">
        <source>Detener a partir de hoy</source>
        <translation>Stop from today</translation>
    </message>
    <message id="Detener desde %@">
        <source>Detener desde %@</source>
        <translation>Stop from %@</translation>
    </message>
    <message id="Editar Previsión Variable">
        <source>Editar Previsión Variable</source>
        <translation>Edit Variable Forecast</translation>
    </message>
    <message id="Elegir fecha de cancelación...">
        <source>Elegir fecha de cancelación...</source>
        <translation>Choose cancellation date...</translation>
    </message>
    <message id="Eliminar Gasto Variable">
        <source>Eliminar Gasto Variable</source>
        <translation>Delete Variable Expense</translation>
    </message>
    <message id="Eliminar Previsión Variable">
        <source>Eliminar Previsión Variable</source>
        <translation>Delete Variable Forecast</translation>
    </message>
    <message id="Eliminar Todo el Historial">
        <source>Eliminar Todo el Historial</source>
        <translation>Delete Entire History</translation>
    </message>
    <message id="Eliminar todo por completo">
        <source>Eliminar todo por completo</source>
        <translation>Delete everything</translation>
    </message>
    <message id="Esta acción borrará permanentemente este movimiento de tu historial.">
        <source>Esta acción borrará permanentemente este movimiento de tu historial.</source>
        <translation>This will permanently delete this transaction from your history.</translation>
    </message>
    <message id="Esta compra ya ha sido liquidada por completo.">
        <source>Esta compra ya ha sido liquidada por completo.</source>
        <translation>This purchase has been paid off in full.</translation>
    </message>
    <message id="Este movimiento ya fue confirmado.">
        <source>Este movimiento ya fue confirmado.</source>
        <translation>This transaction was already confirmed.</translation>
    </message>
    <message id="Fecha de Cancelación">
        <source>Fecha de Cancelación</source>
        <translation>Cancellation Date</translation>
    </message>
    <message id="Fecha de Confirmación">
        <source>Fecha de Confirmación</source>
        <translation>Confirmation Date</translation>
    </message>
    <message id="Finalizar">
        <source>Finalizar</source>
        <translation>Finish</translation>
    </message>
    <message id="Hoy (%@)">
        <source>Hoy (%@)</source>
        <translation>Today (%@)</translation>
    </message>
    <message id="Monto a adelantar">
        <source>Monto a adelantar</source>
        <translation>Amount to pay ahead</translation>
    </message>
    <message id="No hay tipo de cambio entre %@ y %@. Elige otra cuenta o actualiza los tipos de cambio.">
        <source>No hay tipo de cambio entre %@ y %@. Elige otra cuenta o actualiza los tipos de cambio.</source>
        <translation>There is no exchange rate between %@ and %@. Choose another account or update the exchange rates.</translation>
    </message>
    <message id="Opciones de Eliminación de Cuotas">
        <source>Opciones de Eliminación de Cuotas</source>
        <translation>Installment Deletion Options</translation>
    </message>
    <message id="Por confirmar">
        <source>Por confirmar</source>
        <translation>To confirm</translation>
    </message>
    <message id="Previsión variable">
        <source>Previsión variable</source>
        <translation>Variable forecast</translation>
    </message>
    <message id="Programada (%@)">
        <source>Programada (%@)</source>
        <translation>Scheduled (%@)</translation>
    </message>
    <message id="Puedes adelantar hasta %@. El monto adelantado se registrará como un gasto hoy mismo y reducirá el número total de cuotas restantes.">
        <source>Puedes adelantar hasta %@. El monto adelantado se registrará como un gasto hoy mismo y reducirá el número total de cuotas restantes.</source>
        <translation>You can pay up to %@ ahead. The amount is recorded as an expense today and reduces the number of remaining installments.</translation>
    </message>
    <message id="Puedes detener la recurrencia desde hoy o desde una fecha anterior (ej. si no se pagó o se canceló antes), o eliminar toda la serie.">
        <source>Puedes detener la recurrencia desde hoy o desde una fecha anterior (ej. si no se pagó o se canceló antes), o eliminar toda la serie.</source>
        <translation>You can stop the recurrence from today or from an earlier date (e.g. if it was not paid or was cancelled earlier), or delete the whole series.</translation>
    </message>
    <message id="Reanudar Recurrencia">
        <source>Reanudar Recurrencia</source>
        <translation>Resume Recurrence</translation>
    </message>
    <message id="Recurrente">
        <source>Recurrente</source>
        <translation>Recurring</translation>
    </message>
    <message id="Selecciona una cuenta">
        <source>Selecciona una cuenta</source>
        <translation>Select an account</translation>
    </message>
    <message id="También se borrarán las cuotas confirmadas y los adelantos de esta compra.">
        <source>También se borrarán las cuotas confirmadas y los adelantos de esta compra.</source>
        <translation>The confirmed installments and advance payments of this purchase are deleted too.</translation>
    </message>
    <message id="También se borrarán los pagos ya confirmados de esta serie.">
        <source>También se borrarán los pagos ya confirmados de esta serie.</source>
        <translation>The payments already confirmed for this series are deleted too.</translation>
    </message>
    <message id="¿Deseas eliminar todo el historial de la compra o sólo las cuotas pendientes futuras?">
        <source>¿Deseas eliminar todo el historial de la compra o sólo las cuotas pendientes futuras?</source>
        <translation>Do you want to delete the purchase's whole history or only the future pending installments?</translation>
    </message>
    <message id="¿Estás seguro de que deseas eliminar '%@'? Esta acción no se puede deshacer.">
        <source>¿Estás seguro de que deseas eliminar '%@'? Esta acción no se puede deshacer.</source>
        <translation>Are you sure you want to delete '%@'? This cannot be undone.</translation>
    </message>
    <message id="Finalizó el">
        <source>Finalizó el</source>
        <translation>Ended on</translation>
    </message>
    <message id="Fecha Programada">
        <source>Fecha Programada</source>
        <translation>Scheduled Date</translation>
    </message>
    <message id="Cuenta Origen">
        <source>Cuenta Origen</source>
        <translation>Source Account</translation>
    </message>
    <message id="Sin cuenta">
        <source>Sin cuenta</source>
        <translation>No account</translation>
    </message>
    <message id="Cuenta Crédito">
        <source>Cuenta Crédito</source>
        <translation>Credit Account</translation>
    </message>
    <message id="Monto Recibido">
        <source>Monto Recibido</source>
        <translation>Amount Received</translation>
    </message>
    <message id="Divisa">
        <source>Divisa</source>
        <translation>Currency</translation>
    </message>
    <message id="Monto en Divisa Original">
        <source>Monto en Divisa Original</source>
        <translation>Amount in Original Currency</translation>
    </message>
    <message id="Tipo de Cambio Aplicado">
        <source>Tipo de Cambio Aplicado</source>
        <translation>Exchange Rate Applied</translation>
    </message>
    <message id="Comisión por Cambio (FX)">
        <source>Comisión por Cambio (FX)</source>
        <translation>Exchange Fee (FX)</translation>
    </message>
    <message id="Monto Total Compra">
        <source>Monto Total Compra</source>
        <translation>Total Purchase Amount</translation>
    </message>
    <message id="Progreso de Cuotas">
        <source>Progreso de Cuotas</source>
        <translation>Installment Progress</translation>
    </message>
    <message id="%d de %d cuotas pagadas">
        <source>%d de %d cuotas pagadas</source>
        <translation>%d of %d installments paid</translation>
    </message>
    <message id="Pagos Adelantados">
        <source>Pagos Adelantados</source>
        <translation>Advance Payments</translation>
    </message>
    <message id="Saldo Restante">
        <source>Saldo Restante</source>
        <translation>Remaining Balance</translation>
    </message>
    <message id="Naturaleza">
        <source>Naturaleza</source>
        <translation>Type</translation>
    </message>
    <message id="Previsión variable estimada">
        <source>Previsión variable estimada</source>
        <translation>Estimated variable forecast</translation>
    </message>
    <message id="Confirmación">
        <source>Confirmación</source>
        <translation>Confirmation</translation>
    </message>
    <message id="Manual al vencer">
        <source>Manual al vencer</source>
        <translation>Manual when due</translation>
    </message>
    <message id="Total Comprometido">
        <source>Total Comprometido</source>
        <translation>Total Committed</translation>
    </message>
    <message id="Resta por Pagar">
        <source>Resta por Pagar</source>
        <translation>Left to Pay</translation>
    </message>
    <message id="Establecimiento">
        <source>Establecimiento</source>
        <translation>Merchant</translation>
    </message>
    <message id="Tarjeta en el atajo">
        <source>Tarjeta en el atajo</source>
        <translation>Card in the Shortcut</translation>
    </message>
    <message id="Recordatorios de Pago">
        <source>Recordatorios de Pago</source>
        <translation>Payment Reminders</translation>
    </message>
    <message id="Activados">
        <source>Activados</source>
        <translation>On</translation>
    </message>
    <message id="Recompensas / Cashback">
        <source>Recompensas / Cashback</source>
        <translation>Rewards / Cashback</translation>
    </message>
    <message id="Acumula en cuenta">
        <source>Acumula en cuenta</source>
        <translation>Accrues to account</translation>
    </message>
    <message id="No genera">
        <source>No genera</source>
        <translation>Not earned</translation>
    </message>
    <message id="Contabilización">
        <source>Contabilización</source>
        <translation>Accounting</translation>
    </message>
    <message id="Anticipada en deuda actual">
        <source>Anticipada en deuda actual</source>
        <translation>Counted up front in current debt</translation>
    </message>
    <message id="Capturado con el atajo">
        <source>Capturado con el atajo</source>
        <translation>Captured with the shortcut</translation>
    </message>
    <message id="Este movimiento fue capturado automáticamente con el atajo de ${applicationName}.">
        <source>Este movimiento fue capturado automáticamente con el atajo de ${applicationName}.</source>
        <translation>This transaction was captured automatically by the ${applicationName} shortcut.</translation>
    </message>
    <message id="Movimiento generado automáticamente por el sistema (rendimientos o balance devengado).">
        <source>Movimiento generado automáticamente por el sistema (rendimientos o balance devengado).</source>
        <translation>Transaction generated automatically by the system (yield or accrued balance).</translation>
    </message>
</context>
</TS>
