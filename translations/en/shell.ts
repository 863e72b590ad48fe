<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Saltar">
        <source>Saltar</source>
        <translation>Skip</translation>
    </message>
    <message id="Atrás">
        <source>Atrás</source>
        <translation>Back</translation>
    </message>
    <message id="¡Listo!">
        <source>¡Listo!</source>
        <translation>Done!</translation>
    </message>
    <message id="Siguiente">
        <source>Siguiente</source>
        <translation>Next</translation>
    </message>
    <message id="Bienvenido a Cofrelo">
        <source>Bienvenido a Cofrelo</source>
        <translation>Welcome to Cofrelo</translation>
    </message>
    <message id="Comenzar">
        <source>Comenzar</source>
        <translation>Get started</translation>
    </message>
    <message id="No se pudieron abrir tus datos">
        <source>No se pudieron abrir tus datos</source>
        <translation>Your data could not be opened</translation>
    </message>
    <message id="Tu archivo de datos no se modificó. Se encuentra en:">
        <source>Tu archivo de datos no se modificó. Se encuentra en:</source>
        <translation>Your data file was not changed. It is located at:</translation>
    </message>
    <message id="Realiza la acción para continuar">
        <source>Realiza la acción para continuar</source>
        <translation>Do the action to continue</translation>
    </message>
    <message id="Inicio">
        <source>Inicio</source>
        <translation>Home</translation>
    </message>
    <message id="Asistente">
        <source>Asistente</source>
        <translation>Assistant</translation>
    </message>
    <message id="Ajustes">
        <source>Ajustes</source>
        <translation>Settings</translation>
    </message>
</context>
</TS>
