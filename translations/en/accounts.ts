<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="No tienes cuentas registradas.">
        <source>No tienes cuentas registradas.</source>
        <translation>You have no accounts yet.</translation>
    </message>
    <message id="Añadir Cuenta">
        <source>Añadir Cuenta</source>
        <translation>Add Account</translation>
    </message>
    <message id="Detectar y ajustar desfase">
        <source>Detectar y ajustar desfase</source>
        <translation>Detect and adjust discrepancy</translation>
    </message>
    <message id="Mostrar en Dashboard">
        <source>Mostrar en Dashboard</source>
        <translation>Show on Dashboard</translation>
    </message>
    <message id="Cuentas Ocultas">
        <source>Cuentas Ocultas</source>
        <translation>Hidden Accounts</translation>
    </message>
    <message id="Límite: %@">
        <source>Límite: %@</source>
        <translation>Limit: %@</translation>
    </message>
    <message id="Disponible: %@">
        <source>Disponible: %@</source>
        <translation>Available: %@</translation>
    </message>
    <message id="Corte: día %d">
        <source>Corte: día %d</source>
        <translation>Statement: day %d</translation>
    </message>
    <message id="Pago: día %d">
        <source>Pago: día %d</source>
        <translation>Payment: day %d</translation>
    </message>
    <message id="%@: %@">
        <source>%@: %@</source>
        <translation>%@: %@</translation>
    </message>
    <message id="¿Eliminar cuenta &#x27;%@&#x27;?">
        <source>¿Eliminar cuenta '%@'?</source>
        <translation>Delete account '%@'?</translation>
    </message>
</context>
</TS>
