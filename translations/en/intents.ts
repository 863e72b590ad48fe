<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Balance Previsto">
        <source>Balance Previsto</source>
        <translation>Projected Balance</translation>
    </message>
    <message id="El monto debe ser mayor que 0 y como máximo 1,000,000,000,000.">
        <source>El monto debe ser mayor que 0 y como máximo 1,000,000,000,000.</source>
        <translation>The amount must be greater than 0 and at most 1,000,000,000,000.</translation>
    </message>
    <message id="Esa cuenta no existe. Elige una de tus cuentas.">
        <source>Esa cuenta no existe. Elige una de tus cuentas.</source>
        <translation>That account does not exist. Choose one of your accounts.</translation>
    </message>
    <message id="Falta el monto del movimiento.">
        <source>Falta el monto del movimiento.</source>
        <translation>The transaction's amount is missing.</translation>
    </message>
    <message id="Falta el título del movimiento.">
        <source>Falta el título del movimiento.</source>
        <translation>The transaction's title is missing.</translation>
    </message>
    <message id="«%@» debe ser un número, como 12.5.">
        <source>«%@» debe ser un número, como 12.5.</source>
        <translation>«%@» must be a number such as 12.5.</translation>
    </message>
    <message id="Falta el valor de «%@».">
        <source>Falta el valor de «%@».</source>
        <translation>The value of “%@” is missing.</translation>
    </message>
    <message id="La base contable debe ser «cash» o «accrual».">
        <source>La base contable debe ser «cash» o «accrual».</source>
        <translation>The accounting basis must be “cash” or “accrual”.</translation>
    </message>
    <message id="La fecha debe estar entre 1900 y 2200.">
        <source>La fecha debe estar entre 1900 y 2200.</source>
        <translation>The date must be between 1900 and 2200.</translation>
    </message>
    <message id="Listo. Registré un %@ de %@ para %@.">
        <source>Listo. Registré un %@ de %@ para %@.</source>
        <translation>Done. I recorded a %@ of %@ for %@.</translation>
    </message>
    <message id="Listo. Registré un %@ de %@ para %@. Confírmalo en Orvik para elegir cuenta y categoría.">
        <source>Listo. Registré un %@ de %@ para %@. Confírmalo en Orvik para elegir cuenta y categoría.</source>
        <translation>Done. I recorded a %@ of %@ for %@. Confirm it in Orvik to choose the account and category.</translation>
    </message>
    <message id="Los plazos deben ser como máximo %d.">
        <source>Los plazos deben ser como máximo %d.</source>
        <translation>Instalments must be %d at most.</translation>
    </message>
    <message id="No se pudo abrir la app.">
        <source>No se pudo abrir la app.</source>
        <translation>The app could not be opened.</translation>
    </message>
    <message id="No se pudo registrar el movimiento. Inténtalo de nuevo.">
        <source>No se pudo registrar el movimiento. Inténtalo de nuevo.</source>
        <translation>The transaction could not be recorded. Try again.</translation>
    </message>
    <message id="Título">
        <source>Título</source>
        <translation>Title</translation>
    </message>
</context>
</TS>
