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
    <message id="Día">
        <source>Día</source>
        <translation>Day</translation>
    </message>
    <message id="Semana">
        <source>Semana</source>
        <translation>Week</translation>
    </message>
    <message id="Mes">
        <source>Mes</source>
        <translation>Month</translation>
    </message>
    <message id="Año">
        <source>Año</source>
        <translation>Year</translation>
    </message>
    <message id="Días">
        <source>Días</source>
        <translation>Days</translation>
    </message>
    <message id="Semanas">
        <source>Semanas</source>
        <translation>Weeks</translation>
    </message>
    <message id="Meses">
        <source>Meses</source>
        <translation>Months</translation>
    </message>
    <message id="Años">
        <source>Años</source>
        <translation>Years</translation>
    </message>
    <message id="Cada día">
        <source>Cada día</source>
        <translation>Every day</translation>
    </message>
    <message id="Cada semana">
        <source>Cada semana</source>
        <translation>Every week</translation>
    </message>
    <message id="Cada mes">
        <source>Cada mes</source>
        <translation>Every month</translation>
    </message>
    <message id="Cada año">
        <source>Cada año</source>
        <translation>Every year</translation>
    </message>
    <message id="Cada %d %@">
        <source>Cada %d %@</source>
        <translation>Every %d %@</translation>
    </message>
    <message id="Diario">
        <source>Diario</source>
        <translation>Daily</translation>
    </message>
    <message id="Semanal">
        <source>Semanal</source>
        <translation>Weekly</translation>
    </message>
    <message id="Cada 2 semanas">
        <source>Cada 2 semanas</source>
        <translation>Every 2 weeks</translation>
    </message>
    <message id="Quincena (Días 15 y último)">
        <source>Quincena (Días 15 y último)</source>
        <translation>Twice a month (15th and last day)</translation>
    </message>
    <message id="Quincena">
        <source>Quincena</source>
        <translation>Twice a month</translation>
    </message>
    <message id="Cada quincena">
        <source>Cada quincena</source>
        <translation>Twice a month</translation>
    </message>
    <message id="Mensual">
        <source>Mensual</source>
        <translation>Monthly</translation>
    </message>
    <message id="Bimestral">
        <source>Bimestral</source>
        <translation>Every 2 months</translation>
    </message>
    <message id="Trimestral">
        <source>Trimestral</source>
        <translation>Quarterly</translation>
    </message>
    <message id="Cuatrimestral">
        <source>Cuatrimestral</source>
        <translation>Every 4 months</translation>
    </message>
    <message id="Semestral">
        <source>Semestral</source>
        <translation>Every 6 months</translation>
    </message>
    <message id="Anual">
        <source>Anual</source>
        <translation>Yearly</translation>
    </message>
    <message id="Cada 2 meses">
        <source>Cada 2 meses</source>
        <translation>Every 2 months</translation>
    </message>
    <message id="Cada 3 meses">
        <source>Cada 3 meses</source>
        <translation>Every 3 months</translation>
    </message>
    <message id="Cada 4 meses">
        <source>Cada 4 meses</source>
        <translation>Every 4 months</translation>
    </message>
    <message id="Cada 6 meses">
        <source>Cada 6 meses</source>
        <translation>Every 6 months</translation>
    </message>
    <message id="Efectivo">
        <source>Efectivo</source>
        <translation>Cash</translation>
    </message>
    <message id="Tarjeta de Débito">
        <source>Tarjeta de Débito</source>
        <translation>Debit Card</translation>
    </message>
    <message id="Tarjeta de Crédito">
        <source>Tarjeta de Crédito</source>
        <translation>Credit Card</translation>
    </message>
    <message id="Préstamo">
        <source>Préstamo</source>
        <translation>Loan</translation>
    </message>
    <message id="Cuenta Digital">
        <source>Cuenta Digital</source>
        <translation>Digital Account</translation>
    </message>
    <message id="Cashback / Recompensas">
        <source>Cashback / Recompensas</source>
        <translation>Cashback / Rewards</translation>
    </message>
    <message id="Mensuales">
        <source>Mensuales</source>
        <translation>Monthly</translation>
    </message>
    <message id="A largo plazo">
        <source>A largo plazo</source>
        <translation>Long term</translation>
    </message>
</context>
</TS>
