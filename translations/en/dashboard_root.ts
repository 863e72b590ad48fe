<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="No se pudo procesar">
        <source>No se pudo procesar</source>
        <translation>Couldn't process</translation>
    </message>
    <message id="El archivo está vacío o es demasiado grande (máximo 25 MB).">
        <source>El archivo está vacío o es demasiado grande (máximo 25 MB).</source>
        <translation>The file is empty or too large (25 MB maximum).</translation>
    </message>
    <message id="Formato no compatible. Elige un PDF, JPG o PNG.">
        <source>Formato no compatible. Elige un PDF, JPG o PNG.</source>
        <translation>Unsupported format. Choose a PDF, JPG or PNG.</translation>
    </message>
    <message id="Notificaciones">
        <source>Notificaciones</source>
        <translation>Notifications</translation>
    </message>
    <message id="Podrás seguir viendo tus notificaciones eliminadas o pasadas en el botón de la campana en la parte superior izquierda de la pantalla.">
        <source>Podrás seguir viendo tus notificaciones eliminadas o pasadas en el botón de la campana en la parte superior izquierda de la pantalla.</source>
        <translation>You can still see your dismissed or past notifications with the bell button at the top left of the screen.</translation>
    </message>
    <message id="Entendido">
        <source>Entendido</source>
        <translation>Got it</translation>
    </message>
    <message id="Todos">
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message id="Ingresos">
        <source>Ingresos</source>
        <translation>Income</translation>
    </message>
    <message id="Gastos">
        <source>Gastos</source>
        <translation>Expenses</translation>
    </message>
    <message id="Deuda: ">
        <source>Deuda: </source>
        <translation>Debt: </translation>
    </message>
</context>
</TS>
