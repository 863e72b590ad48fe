<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Por defecto del sistema">
        <source>Por defecto del sistema</source>
        <translation>System default</translation>
    </message>
    <message id="Apple LLM">
        <source>Apple LLM</source>
        <translation>Apple LLM</translation>
    </message>
    <message id="Google Gemini (Flash)">
        <source>Google Gemini (Flash)</source>
        <translation>Google Gemini (Flash)</translation>
    </message>
</context>
</TS>
