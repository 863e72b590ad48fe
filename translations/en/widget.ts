<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Valor Principal">
        <source>Valor Principal</source>
        <translation>Main Value</translation>
    </message>
    <message id="Selección de Cuentas">
        <source>Selección de Cuentas</source>
        <translation>Account Selection</translation>
    </message>
    <message id="Compromisos / Devengado">
        <source>Compromisos / Devengado</source>
        <translation>Commitments / Accrual</translation>
    </message>
    <message id="Efectivo / En Mano">
        <source>Efectivo / En Mano</source>
        <translation>Cash / On Hand</translation>
    </message>
    <message id="Usadas recientemente">
        <source>Usadas recientemente</source>
        <translation>Recently used</translation>
    </message>
    <message id="Últimos movimientos">
        <source>Últimos movimientos</source>
        <translation>Latest movements</translation>
    </message>
    <message id="Más utilizadas">
        <source>Más utilizadas</source>
        <translation>Most used</translation>
    </message>
    <message id="Mayor número de movimientos">
        <source>Mayor número de movimientos</source>
        <translation>Most movements</translation>
    </message>
    <message id="Elegir manualmente">
        <source>Elegir manualmente</source>
        <translation>Choose manually</translation>
    </message>
    <message id="Seleccionar cuentas fijas">
        <source>Seleccionar cuentas fijas</source>
        <translation>Select fixed accounts</translation>
    </message>
    <message id="Configurar Tarjetas">
        <source>Configurar Tarjetas</source>
        <translation>Configure Cards</translation>
    </message>
    <message id="Elige el valor principal y las cuentas a mostrar en el widget.">
        <source>Elige el valor principal y las cuentas a mostrar en el widget.</source>
        <translation>Choose the main value and the accounts to show in the widget.</translation>
    </message>
    <message id="Ninguna">
        <source>Ninguna</source>
        <translation>None</translation>
    </message>
    <message id="Tarjetas y Balance">
        <source>Tarjetas y Balance</source>
        <translation>Cards and Balance</translation>
    </message>
    <message id="Muestra tu balance principal y 3 tarjetas personalizadas.">
        <source>Muestra tu balance principal y 3 tarjetas personalizadas.</source>
        <translation>Shows your main balance and 3 custom cards.</translation>
    </message>
    <message id="Abre ${applicationName} para actualizar">
        <source>Abre ${applicationName} para actualizar</source>
        <translation>Open ${applicationName} to refresh</translation>
    </message>
</context>
</TS>
