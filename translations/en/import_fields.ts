<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Nombre del Objetivo">
        <source>Nombre del Objetivo</source>
        <translation>Goal Name</translation>
    </message>
    <message id="Nombre del Gasto">
        <source>Nombre del Gasto</source>
        <translation>Expense Name</translation>
    </message>
    <message id="Descripción">
        <source>Descripción</source>
        <translation>Description</translation>
    </message>
    <message id="Monto">
        <source>Monto</source>
        <translation>Amount</translation>
    </message>
    <message id="Fecha">
        <source>Fecha</source>
        <translation>Date</translation>
    </message>
    <message id="Color">
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message id="Ícono">
        <source>Ícono</source>
        <translation>Icon</translation>
    </message>
    <message id="Tipo (Gasto/Ingreso)">
        <source>Tipo (Gasto/Ingreso)</source>
        <translation>Type (Expense/Income)</translation>
    </message>
    <message id="Nombre de la Categoría">
        <source>Nombre de la Categoría</source>
        <translation>Category Name</translation>
    </message>
    <message id="Cuenta de Origen">
        <source>Cuenta de Origen</source>
        <translation>Source Account</translation>
    </message>
    <message id="Nombre de la Cuenta">
        <source>Nombre de la Cuenta</source>
        <translation>Account Name</translation>
    </message>
    <message id="Cuenta">
        <source>Cuenta</source>
        <translation>Account</translation>
    </message>
    <message id="Cuenta de Destino">
        <source>Cuenta de Destino</source>
        <translation>Destination Account</translation>
    </message>
    <message id="Gasto Fijo">
        <source>Gasto Fijo</source>
        <translation>Fixed Expense</translation>
    </message>
    <message id="Plazos / Meses">
        <source>Plazos / Meses</source>
        <translation>Installments / Months</translation>
    </message>
    <message id="Tipo de Cuenta">
        <source>Tipo de Cuenta</source>
        <translation>Account Type</translation>
    </message>
    <message id="Saldo Inicial">
        <source>Saldo Inicial</source>
        <translation>Initial Balance</translation>
    </message>
    <message id="Límite de Crédito">
        <source>Límite de Crédito</source>
        <translation>Credit Limit</translation>
    </message>
    <message id="Día de Corte">
        <source>Día de Corte</source>
        <translation>Statement Day</translation>
    </message>
    <message id="Día de Pago">
        <source>Día de Pago</source>
        <translation>Payment Day</translation>
    </message>
    <message id="Tipo de Categoría">
        <source>Tipo de Categoría</source>
        <translation>Category Type</translation>
    </message>
    <message id="Monto Objetivo">
        <source>Monto Objetivo</source>
        <translation>Target Amount</translation>
    </message>
    <message id="Monto Actual">
        <source>Monto Actual</source>
        <translation>Current Amount</translation>
    </message>
    <message id="Fecha Límite">
        <source>Fecha Límite</source>
        <translation>Deadline</translation>
    </message>
    <message id="Límite Mensual">
        <source>Límite Mensual</source>
        <translation>Monthly Limit</translation>
    </message>
    <message id="Monto Estimado Mensual">
        <source>Monto Estimado Mensual</source>
        <translation>Estimated Monthly Amount</translation>
    </message>
    <message id="Cargo (Salida)">
        <source>Cargo (Salida)</source>
        <translation>Debit (Money Out)</translation>
    </message>
    <message id="Abono (Entrada)">
        <source>Abono (Entrada)</source>
        <translation>Credit (Money In)</translation>
    </message>
    <message id="Ej. MXN, USD, EUR">
        <source>Ej. MXN, USD, EUR</source>
        <translation>E.g. MXN, USD, EUR</translation>
    </message>
    <message id="Saldo con el que inicia la cuenta">
        <source>Saldo con el que inicia la cuenta</source>
        <translation>Balance the account starts with</translation>
    </message>
    <message id="Límite disponible para tarjeta de crédito">
        <source>Límite disponible para tarjeta de crédito</source>
        <translation>Available limit for a credit card</translation>
    </message>
    <message id="Día del mes (1-31)">
        <source>Día del mes (1-31)</source>
        <translation>Day of the month (1-31)</translation>
    </message>
    <message id="Día límite de pago (1-31)">
        <source>Día límite de pago (1-31)</source>
        <translation>Payment due day (1-31)</translation>
    </message>
    <message id="Meta de ahorro total">
        <source>Meta de ahorro total</source>
        <translation>Total savings goal</translation>
    </message>
    <message id="Monto que ya llevas ahorrado">
        <source>Monto que ya llevas ahorrado</source>
        <translation>Amount you have already saved</translation>
    </message>
    <message id="Fecha para cumplir el objetivo">
        <source>Fecha para cumplir el objetivo</source>
        <translation>Date to reach the goal</translation>
    </message>
    <message id="Presupuesto máximo asignado al mes">
        <source>Presupuesto máximo asignado al mes</source>
        <translation>Maximum budget for the month</translation>
    </message>
    <message id="No se pudieron leer tus datos guardados. No se importó nada.">
        <source>No se pudieron leer tus datos guardados. No se importó nada.</source>
        <translation>Your saved data could not be read. Nothing was imported.</translation>
    </message>
    <message id="No se pudieron guardar los datos importados. No se importó nada.">
        <source>No se pudieron guardar los datos importados. No se importó nada.</source>
        <translation>The imported data could not be saved. Nothing was imported.</translation>
    </message>
</context>
</TS>
