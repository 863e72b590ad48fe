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
</context>
</TS>
