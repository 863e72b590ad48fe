<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Cargando mensajes anteriores...">
        <source>Cargando mensajes anteriores...</source>
        <translation>Loading earlier messages...</translation>
    </message>
    <message id="Pensando...">
        <source>Pensando...</source>
        <translation>Thinking...</translation>
    </message>
    <message id="Analizando situación financiera...">
        <source>Analizando situación financiera...</source>
        <translation>Analyzing your financial situation...</translation>
    </message>
    <message id="Preparando soluciones y hoja de ruta para tu alerta de riesgo.">
        <source>Preparando soluciones y hoja de ruta para tu alerta de riesgo.</source>
        <translation>Preparing solutions and a roadmap for your risk alert.</translation>
    </message>
    <message id="Texto copiado">
        <source>Texto copiado</source>
        <translation>Text copied</translation>
    </message>
    <message id="¿Descartar cambios?">
        <source>¿Descartar cambios?</source>
        <translation>Discard changes?</translation>
    </message>
    <message id="¿Estás seguro de que deseas descartar los cambios realizados en este mensaje?">
        <source>¿Estás seguro de que deseas descartar los cambios realizados en este mensaje?</source>
        <translation>Are you sure you want to discard the changes made to this message?</translation>
    </message>
    <message id="Descartar cambios">
        <source>Descartar cambios</source>
        <translation>Discard changes</translation>
    </message>
    <message id="Continuar editando">
        <source>Continuar editando</source>
        <translation>Keep editing</translation>
    </message>
    <message id="Texto">
        <source>Texto</source>
        <translation>Text</translation>
    </message>
    <message id="Pregunta a tu asistente...">
        <source>Pregunta a tu asistente...</source>
        <translation>Ask your assistant...</translation>
    </message>
    <message id="Copiar">
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message id="Compartir">
        <source>Compartir</source>
        <translation>Share</translation>
    </message>
    <message id="Reintentar">
        <source>Reintentar</source>
        <translation>Retry</translation>
    </message>
    <message id="Propuesta">
        <source>Propuesta</source>
        <translation>Proposal</translation>
    </message>
    <message id="Movimientos encontrados">
        <source>Movimientos encontrados</source>
        <translation>Movements found</translation>
    </message>
    <message id="Objetivos relacionados">
        <source>Objetivos relacionados</source>
        <translation>Related goals</translation>
    </message>
    <message id="Aviso de Inteligencia Artificial">
        <source>Aviso de Inteligencia Artificial</source>
        <translation>Artificial Intelligence Notice</translation>
    </message>
    <message id="BETA">
        <source>BETA</source>
        <translation>BETA</translation>
    </message>
    <message id="Esta función se encuentra en fase Beta experimental. La IA puede cometer errores. Se recomienda validar los datos, cálculos y decisiones financieras importantes.">
        <source>Esta función se encuentra en fase Beta experimental. La IA puede cometer errores. Se recomienda validar los datos, cálculos y decisiones financieras importantes.</source>
        <translation>This feature is in an experimental beta. AI can make mistakes. Please verify data, calculations and important financial decisions.</translation>
    </message>
    <message id="¡Buenos días!">
        <source>¡Buenos días!</source>
        <translation>Good morning!</translation>
    </message>
    <message id="¡Buenas tardes!">
        <source>¡Buenas tardes!</source>
        <translation>Good afternoon!</translation>
    </message>
    <message id="¡Buenas noches!">
        <source>¡Buenas noches!</source>
        <translation>Good evening!</translation>
    </message>
    <message id="No se pudo guardar el mensaje. Intenta de nuevo.">
        <source>No se pudo guardar el mensaje. Intenta de nuevo.</source>
        <translation>The message could not be saved. Please try again.</translation>
    </message>
    <message id="No se pudo guardar el archivo.">
        <source>No se pudo guardar el archivo.</source>
        <translation>The file could not be saved.</translation>
    </message>
    <message id="Servidor con Alta Demanda">
        <source>Servidor con Alta Demanda</source>
        <translation>Server Under High Demand</translation>
    </message>
    <message id="Límite Temporal de Consultas">
        <source>Límite Temporal de Consultas</source>
        <translation>Temporary Query Limit</translation>
    </message>
    <message id="Problema de Conexión">
        <source>Problema de Conexión</source>
        <translation>Connection Problem</translation>
    </message>
    <message id="Mantenimiento Temporal">
        <source>Mantenimiento Temporal</source>
        <translation>Temporary Maintenance</translation>
    </message>
    <message id="Consulta No Procesada">
        <source>Consulta No Procesada</source>
        <translation>Query Not Processed</translation>
    </message>
    <message id="Aviso del Asistente">
        <source>Aviso del Asistente</source>
        <translation>Assistant Notice</translation>
    </message>
    <message id="No se pudo obtener una respuesta clara en este momento. Por favor inténtalo de nuevo.">
        <source>No se pudo obtener una respuesta clara en este momento. Por favor inténtalo de nuevo.</source>
        <translation>A clear answer could not be obtained right now. Please try again.</translation>
    </message>
</context>
</TS>
