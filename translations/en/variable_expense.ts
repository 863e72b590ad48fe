<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Descripción (ej. Freelance, Ventas)">
        <source>Descripción (ej. Freelance, Ventas)</source>
        <translation>Description (e.g. Freelance, Sales)</translation>
    </message>
    <message id="Descripción (ej. Despensa, Gasolina)">
        <source>Descripción (ej. Despensa, Gasolina)</source>
        <translation>Description (e.g. Groceries, Gas)</translation>
    </message>
    <message id="Este movimiento ya no existe.">
        <source>Este movimiento ya no existe.</source>
        <translation>This entry no longer exists.</translation>
    </message>
    <message id="No hay tipo de cambio de %1 a %2. Elige otra moneda o inténtalo más tarde.">
        <source>No hay tipo de cambio de %1 a %2. Elige otra moneda o inténtalo más tarde.</source>
        <translation>There is no exchange rate from %1 to %2. Choose another currency or try again later.</translation>
    </message>
    <message id="Seleccionar Cuenta">
        <source>Seleccionar Cuenta</source>
        <translation>Select Account</translation>
    </message>
    <message id="Sin cuenta (general)">
        <source>Sin cuenta (general)</source>
        <translation>No account (general)</translation>
    </message>
    <message id="Cuentas disponibles">
        <source>Cuentas disponibles</source>
        <translation>Available accounts</translation>
    </message>
    <message id="Editar categoría">
        <source>Editar categoría</source>
        <translation>Edit category</translation>
    </message>
    <message id="Nueva Categoría">
        <source>Nueva Categoría</source>
        <translation>New Category</translation>
    </message>
    <message id="Fecha de Inicio">
        <source>Fecha de Inicio</source>
        <translation>Start Date</translation>
    </message>
    <message id="Considerar a partir de una fecha">
        <source>Considerar a partir de una fecha</source>
        <translation>Count from a date</translation>
    </message>
</context>
</TS>
