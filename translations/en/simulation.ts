<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Simulación de Pagos">
        <source>Simulación de Pagos</source>
        <translation>Payment Simulation</translation>
    </message>
    <message id="Tarjetas de Crédito">
        <source>Tarjetas de Crédito</source>
        <translation>Credit Cards</translation>
    </message>
    <message id="Restablecer">
        <source>Restablecer</source>
        <translation>Reset</translation>
    </message>
    <message id="Sin Tarjetas Configuradas">
        <source>Sin Tarjetas Configuradas</source>
        <translation>No Cards Set Up</translation>
    </message>
    <message id="No se encontraron tarjetas de crédito con fecha de pago asignada.">
        <source>No se encontraron tarjetas de crédito con fecha de pago asignada.</source>
        <translation>No credit cards with a payment date were found.</translation>
    </message>
    <message id="Tienes cambios sin guardar en la simulación. Si cierras ahora, se perderán.">
        <source>Tienes cambios sin guardar en la simulación. Si cierras ahora, se perderán.</source>
        <translation>You have unsaved changes in the simulation. If you close now, they will be lost.</translation>
    </message>
    <message id="Seguir editando">
        <source>Seguir editando</source>
        <translation>Keep editing</translation>
    </message>
    <message id="Corte día %d">
        <source>Corte día %d</source>
        <translation>Statement day %d</translation>
    </message>
    <message id="Pago día %d">
        <source>Pago día %d</source>
        <translation>Payment day %d</translation>
    </message>
    <message id="Total">
        <source>Total</source>
        <translation>Full</translation>
    </message>
    <message id="Sin Pago">
        <source>Sin Pago</source>
        <translation>No Payment</translation>
    </message>
    <message id="+%@ de intereses">
        <source>+%@ de intereses</source>
        <translation>+%@ interest</translation>
    </message>
    <message id="Deuda al corte">
        <source>Deuda al corte</source>
        <translation>Statement balance</translation>
    </message>
    <message id="Porcentaje a pagar">
        <source>Porcentaje a pagar</source>
        <translation>Percentage to pay</translation>
    </message>
    <message id="Pago simulado">
        <source>Pago simulado</source>
        <translation>Simulated payment</translation>
    </message>
    <message id="Restablecer Todo">
        <source>Restablecer Todo</source>
        <translation>Reset All</translation>
    </message>
    <message id="Confirmar Simulación">
        <source>Confirmar Simulación</source>
        <translation>Confirm Simulation</translation>
    </message>
</context>
</TS>
