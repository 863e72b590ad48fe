<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Corte">
        <source>Corte</source>
        <translation>Statement</translation>
    </message>
    <message id="Pago">
        <source>Pago</source>
        <translation>Payment</translation>
    </message>
    <message id="Lím: ">
        <source>Lím: </source>
        <translation>Limit: </translation>
    </message>
    <message id="Tasa: ">
        <source>Tasa: </source>
        <translation>Rate: </translation>
    </message>
    <message id="Deuda actual">
        <source>Deuda actual</source>
        <translation>Current debt</translation>
    </message>
    <message id="SIMULADO">
        <source>SIMULADO</source>
        <translation>SIMULATED</translation>
    </message>
    <message id="Saldo fin de mes">
        <source>Saldo fin de mes</source>
        <translation>Month-end balance</translation>
    </message>
    <message id="Tasa Anual">
        <source>Tasa Anual</source>
        <translation>Annual Rate</translation>
    </message>
</context>
</TS>
