<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Dinero Disponible al cierre">
        <source>Dinero Disponible al cierre</source>
        <translation>Available Money at Close</translation>
    </message>
    <message id="Balance Real al cierre">
        <source>Balance Real al cierre</source>
        <translation>Actual Balance at Close</translation>
    </message>
    <message id="Disponible en cuentas">
        <source>Disponible en cuentas</source>
        <translation>Available in Accounts</translation>
    </message>
    <message id="Proyección de cierre">
        <source>Proyección de cierre</source>
        <translation>Closing Projection</translation>
    </message>
    <message id="Dinero en mano">
        <source>Dinero en mano</source>
        <translation>Cash on Hand</translation>
    </message>
    <message id="Compromisos">
        <source>Compromisos</source>
        <translation>Commitments</translation>
    </message>
    <message id="Sin categoría">
        <source>Sin categoría</source>
        <translation>Uncategorized</translation>
    </message>
</context>
</TS>
