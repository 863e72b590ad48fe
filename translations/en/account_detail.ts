<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Saldo Actual">
        <source>Saldo Actual</source>
        <translation>Current Balance</translation>
    </message>
    <message id="Deuda Actual">
        <source>Deuda Actual</source>
        <translation>Current Debt</translation>
    </message>
    <message id="Saldo al Cierre">
        <source>Saldo al Cierre</source>
        <translation>Closing Balance</translation>
    </message>
    <message id="Entradas previstas">
        <source>Entradas previstas</source>
        <translation>Expected money in</translation>
    </message>
    <message id="Salidas previstas">
        <source>Salidas previstas</source>
        <translation>Expected money out</translation>
    </message>
    <message id="Saldo Previsto">
        <source>Saldo Previsto</source>
        <translation>Projected Balance</translation>
    </message>
    <message id="Deuda Prevista">
        <source>Deuda Prevista</source>
        <translation>Projected Debt</translation>
    </message>
    <message id="En %d cuotas">
        <source>En %d cuotas</source>
        <translation>In %d instalments</translation>
    </message>
    <message id="%@:">
        <source>%@:</source>
        <translation>%@:</translation>
    </message>
    <message id="%@% Anual">
        <source>%@% Anual</source>
        <translation>%@% Annual</translation>
    </message>
    <message id="Límite">
        <source>Límite</source>
        <translation>Limit</translation>
    </message>
    <message id="Disponible">
        <source>Disponible</source>
        <translation>Available</translation>
    </message>
    <message id="Rendimiento">
        <source>Rendimiento</source>
        <translation>Yield</translation>
    </message>
    <message id="Resumen del Mes">
        <source>Resumen del Mes</source>
        <translation>Month Summary</translation>
    </message>
    <message id="Movimientos del Mes">
        <source>Movimientos del Mes</source>
        <translation>Movements of the Month</translation>
    </message>
    <message id="No hay movimientos para este mes.">
        <source>No hay movimientos para este mes.</source>
        <translation>There are no movements this month.</translation>
    </message>
    <message id="No se encontraron movimientos.">
        <source>No se encontraron movimientos.</source>
        <translation>No movements found.</translation>
    </message>
    <message id="Hacia %@">
        <source>Hacia %@</source>
        <translation>To %@</translation>
    </message>
    <message id="Desde %@">
        <source>Desde %@</source>
        <translation>From %@</translation>
    </message>
    <message id="Movimiento Programado">
        <source>Movimiento Programado</source>
        <translation>Scheduled Movement</translation>
    </message>
    <message id="Pago no realizado">
        <source>Pago no realizado</source>
        <translation>Payment not made</translation>
    </message>
    <message id="Deshacer">
        <source>Deshacer</source>
        <translation>Undo</translation>
    </message>
    <message id="en tarjeta">
        <source>en tarjeta</source>
        <translation>on card</translation>
    </message>
    <message id="Total: %@">
        <source>Total: %@</source>
        <translation>Total: %@</translation>
    </message>
    <message id="• Pts: -%@">
        <source>• Pts: -%@</source>
        <translation>• Pts: -%@</translation>
    </message>
    <message id="• +%@">
        <source>• +%@</source>
        <translation>• +%@</translation>
    </message>
    <message id="Error">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="Redimir">
        <source>Redimir</source>
        <translation>Redeem</translation>
    </message>
    <message id="Seleccionar Mes">
        <source>Seleccionar Mes</source>
        <translation>Select Month</translation>
    </message>
    <message id="{count, plural, one {# artículo} other {# artículos}}">
        <source>{count, plural, one {# artículo} other {# artículos}}</source>
        <translation>{count, plural, one {# item} other {# items}}</translation>
    </message>
</context>
</TS>
