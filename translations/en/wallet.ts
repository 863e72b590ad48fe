<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Por Revisar">
        <source>Por Revisar</source>
        <translation>To Review</translation>
    </message>
    <message id="Nueva tarjeta detectada">
        <source>Nueva tarjeta detectada</source>
        <translation>New card detected</translation>
    </message>
    <message id="Detectamos un gasto con '%@'. ¿A qué cuenta de Orvik pertenece?">
        <source>Detectamos un gasto con '%@'. ¿A qué cuenta de Orvik pertenece?</source>
        <translation>We detected a purchase with '%@'. Which Orvik account does it belong to?</translation>
    </message>
    <message id="Compra con Apple Pay">
        <source>Compra con Apple Pay</source>
        <translation>Apple Pay purchase</translation>
    </message>
    <message id="Gasto detectado en Wallet">
        <source>Gasto detectado en Wallet</source>
        <translation>Wallet expense detected</translation>
    </message>
    <message id="%@ por %@ pendiente de confirmación en Orvik.">
        <source>%@ por %@ pendiente de confirmación en Orvik.</source>
        <translation>%@ for %@ waiting for confirmation in Orvik.</translation>
    </message>
    <message id="Falta el monto del gasto.">
        <source>Falta el monto del gasto.</source>
        <translation>The expense's amount is missing.</translation>
    </message>
    <message id="Gasto registrado">
        <source>Gasto registrado</source>
        <translation>Expense recorded</translation>
    </message>
    <message id="%@ por %@ cargado a %@ (%@).">
        <source>%@ por %@ cargado a %@ (%@).</source>
        <translation>%@ for %@ charged to %@ (%@).</translation>
    </message>
    <message id="Movimiento registrado para confirmación">
        <source>Movimiento registrado para confirmación</source>
        <translation>Transaction recorded for confirmation</translation>
    </message>
    <message id="Movimiento registrado exitosamente">
        <source>Movimiento registrado exitosamente</source>
        <translation>Transaction recorded successfully</translation>
    </message>
    <message id="Detecté un gasto de %@ en %@. Listo para que lo confirmes en Orvik.">
        <source>Detecté un gasto de %@ en %@. Listo para que lo confirmes en Orvik.</source>
        <translation>I detected an expense of %@ at %@. Ready for you to confirm in Orvik.</translation>
    </message>
    <message id="Gasto de %@ en %@ registrado en %@ (%@).">
        <source>Gasto de %@ en %@ registrado en %@ (%@).</source>
        <translation>Expense of %@ at %@ recorded in %@ (%@).</translation>
    </message>
    <message id="No se pudo registrar el gasto. Inténtalo de nuevo.">
        <source>No se pudo registrar el gasto. Inténtalo de nuevo.</source>
        <translation>The expense could not be recorded. Try again.</translation>
    </message>
    <message id="«%@» debe tener como máximo %d caracteres y ningún carácter de control.">
        <source>«%@» debe tener como máximo %d caracteres y ningún carácter de control.</source>
        <translation>“%@” must have at most %d characters and no control characters.</translation>
    </message>
    <message id="Comercio">
        <source>Comercio</source>
        <translation>Merchant</translation>
    </message>
    <message id="Tarjeta o Pase">
        <source>Tarjeta o Pase</source>
        <translation>Card or Pass</translation>
    </message>
    <message id="Por pagar: $%d">
        <source>Por pagar: $%d</source>
        <translation>To pay: $%d</translation>
    </message>
    <message id="Sin pago pendiente">
        <source>Sin pago pendiente</source>
        <translation>No payment due</translation>
    </message>
</context>
</TS>
