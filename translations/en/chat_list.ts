<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Chats">
        <source>Chats</source>
        <translation>Chats</translation>
    </message>
    <message id="Buscar chats o mensajes...">
        <source>Buscar chats o mensajes...</source>
        <translation>Search chats or messages...</translation>
    </message>
    <message id="Ordenar por">
        <source>Ordenar por</source>
        <translation>Sort by</translation>
    </message>
    <message id="Último mensaje">
        <source>Último mensaje</source>
        <translation>Last message</translation>
    </message>
    <message id="Fecha de creación">
        <source>Fecha de creación</source>
        <translation>Creation date</translation>
    </message>
    <message id="Creado: ">
        <source>Creado: </source>
        <translation>Created: </translation>
    </message>
    <message id="Último: ">
        <source>Último: </source>
        <translation>Last: </translation>
    </message>
    <message id="Renombrar">
        <source>Renombrar</source>
        <translation>Rename</translation>
    </message>
    <message id="Renombrar Chat">
        <source>Renombrar Chat</source>
        <translation>Rename Chat</translation>
    </message>
    <message id="Nombre del chat">
        <source>Nombre del chat</source>
        <translation>Chat name</translation>
    </message>
    <message id="Tu Asesor Financiero">
        <source>Tu Asesor Financiero</source>
        <translation>Your Financial Advisor</translation>
    </message>
    <message id="Inicia un nuevo chat para recibir consejos personalizados sobre tus finanzas, basados en tus ingresos, gastos y proyecciones reales.">
        <source>Inicia un nuevo chat para recibir consejos personalizados sobre tus finanzas, basados en tus ingresos, gastos y proyecciones reales.</source>
        <translation>Start a new chat to get personalized advice about your finances, based on your real income, expenses and projections.</translation>
    </message>
    <message id="Sin resultados">
        <source>Sin resultados</source>
        <translation>No results</translation>
    </message>
    <message id="No se encontraron chats o mensajes que coincidan con &quot;%@&quot;.">
        <source>No se encontraron chats o mensajes que coincidan con "%@".</source>
        <translation>No chats or messages match "%@".</translation>
    </message>
    <message id="No se pudo renombrar el chat. Inténtalo de nuevo.">
        <source>No se pudo renombrar el chat. Inténtalo de nuevo.</source>
        <translation>The chat could not be renamed. Please try again.</translation>
    </message>
    <message id="No se pudo eliminar el chat. Inténtalo de nuevo.">
        <source>No se pudo eliminar el chat. Inténtalo de nuevo.</source>
        <translation>The chat could not be deleted. Please try again.</translation>
    </message>
</context>
</TS>
