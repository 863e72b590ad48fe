<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Compromisos totales">
        <source>Compromisos totales</source>
        <translation>Total commitments</translation>
    </message>
    <message id="Impacto mensual">
        <source>Impacto mensual</source>
        <translation>Monthly impact</translation>
    </message>
    <message id="Incluir gastos a largo plazo">
        <source>Incluir gastos a largo plazo</source>
        <translation>Include long-term expenses</translation>
    </message>
    <message id="No incluir gastos a largo plazo">
        <source>No incluir gastos a largo plazo</source>
        <translation>Don't include long-term expenses</translation>
    </message>
    <message id="Restante">
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message id="Tipo">
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message id="Todas las frecuencias">
        <source>Todas las frecuencias</source>
        <translation>All frequencies</translation>
    </message>
</context>
</TS>
