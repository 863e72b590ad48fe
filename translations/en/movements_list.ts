<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Eliminar ticket completo">
        <source>Eliminar ticket completo</source>
        <translation>Delete whole receipt</translation>
    </message>
    <message id="Movimiento Recurrente">
        <source>Movimiento Recurrente</source>
        <translation>Recurring Movement</translation>
    </message>
    <message id="¿Qué deseas hacer con este cobro recurrente?">
        <source>¿Qué deseas hacer con este cobro recurrente?</source>
        <translation>What do you want to do with this recurring charge?</translation>
    </message>
    <message id="Ocultar solo este mes">
        <source>Ocultar solo este mes</source>
        <translation>Hide this month only</translation>
    </message>
    <message id="Detener este y futuros">
        <source>Detener este y futuros</source>
        <translation>Stop this and future ones</translation>
    </message>
    <message id="Eliminar Cuota a Plazos">
        <source>Eliminar Cuota a Plazos</source>
        <translation>Delete Instalment Purchase</translation>
    </message>
    <message id="Esta transacción es un pago a plazos. ¿Qué deseas hacer?">
        <source>Esta transacción es un pago a plazos. ¿Qué deseas hacer?</source>
        <translation>This transaction is an instalment payment. What do you want to do?</translation>
    </message>
    <message id="Eliminar todos los registros">
        <source>Eliminar todos los registros</source>
        <translation>Delete all records</translation>
    </message>
    <message id="Eliminar únicamente movimientos futuros">
        <source>Eliminar únicamente movimientos futuros</source>
        <translation>Delete future movements only</translation>
    </message>
    <message id="Eliminar Ticket">
        <source>Eliminar Ticket</source>
        <translation>Delete Receipt</translation>
    </message>
    <message id="Personalizar fecha...">
        <source>Personalizar fecha...</source>
        <translation>Custom date...</translation>
    </message>
    <message id="Confirmar">
        <source>Confirmar</source>
        <translation>Confirm</translation>
    </message>
    <message id="Fecha de Registro">
        <source>Fecha de Registro</source>
        <translation>Registration Date</translation>
    </message>
    <message id="Movimientos">
        <source>Movimientos</source>
        <translation>Movements</translation>
    </message>
    <message id="Buscar movimiento">
        <source>Buscar movimiento</source>
        <translation>Search movement</translation>
    </message>
    <message id="Cancelar">
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
