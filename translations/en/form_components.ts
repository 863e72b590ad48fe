<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Ver todo el catálogo">
        <source>Ver todo el catálogo</source>
        <translation>See full catalog</translation>
    </message>
    <message id="Frecuentes">
        <source>Frecuentes</source>
        <translation>Frequent</translation>
    </message>
    <message id="Todas las divisas">
        <source>Todas las divisas</source>
        <translation>All currencies</translation>
    </message>
    <message id="Por Defecto">
        <source>Por Defecto</source>
        <translation>Default</translation>
    </message>
    <message id="Buscar divisa o código (ej. USD, Euro, Yen)...">
        <source>Buscar divisa o código (ej. USD, Euro, Yen)...</source>
        <translation>Search currency or code (e.g. USD, Euro, Yen)...</translation>
    </message>
    <message id="Automática">
        <source>Automática</source>
        <translation>Automatic</translation>
    </message>
    <message id="Basada en la configuración del dispositivo">
        <source>Basada en la configuración del dispositivo</source>
        <translation>Based on your device settings</translation>
    </message>
    <message id="Frecuencia personalizada">
        <source>Frecuencia personalizada</source>
        <translation>Custom frequency</translation>
    </message>
    <message id="Repetir cada:">
        <source>Repetir cada:</source>
        <translation>Repeat every:</translation>
    </message>
    <message id="Número">
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message id="Unidad">
        <source>Unidad</source>
        <translation>Unit</translation>
    </message>
    <message id="Teclea un solo emoji aquí...">
        <source>Teclea un solo emoji aquí...</source>
        <translation>Type a single emoji here...</translation>
    </message>
    <message id="Sugerencias rápidas:">
        <source>Sugerencias rápidas:</source>
        <translation>Quick suggestions:</translation>
    </message>
    <message id="Elige un icono del catálogo">
        <source>Elige un icono del catálogo</source>
        <translation>Choose an icon from the catalog</translation>
    </message>
    <message id="Catálogo de Iconos">
        <source>Catálogo de Iconos</source>
        <translation>Icon Catalog</translation>
    </message>
    <message id="Buscar en todo el catálogo de SF Symbols...">
        <source>Buscar en todo el catálogo de SF Symbols...</source>
        <translation>Search the full SF Symbols catalog...</translation>
    </message>
    <message id="No se encontraron iconos para ">
        <source>No se encontraron iconos para </source>
        <translation>No icons found for </translation>
    </message>
</context>
</TS>
