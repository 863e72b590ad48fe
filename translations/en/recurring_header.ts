<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Compromisos totales">
        <source>Compromisos totales</source>
        <translation>Total commitments</translation>
    </message>
    <message id="Impacto mensual">
        <source>Impacto mensual</source>
        <translation>Monthly impact</translation>
    </message>
    <message id="Incluir gastos a largo plazo">
        <source>Incluir gastos a largo plazo</source>
        <translation>Include long-term expenses</translation>
    </message>
    <message id="No incluir gastos a largo plazo">
        <source>No incluir gastos a largo plazo</source>
        <translation>Don't include long-term expenses</translation>
    </message>
    <message id="Tipo">
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message id="Todas las frecuencias">
        <source>Todas las frecuencias</source>
        <translation>All frequencies</translation>
    </message>
    <message id="Sin gastos a largo plazo">
        <source>Sin gastos a largo plazo</source>
        <translation>No long-term expenses</translation>
    </message>
    <message id="Sin movimientos recurrentes">
        <source>Sin movimientos recurrentes</source>
        <translation>No recurring transactions</translation>
    </message>
    <message id="Agrega seguros, suscripciones anuales, predial u otros pagos bimestrales, semestrales o anuales para prever su ahorro mes a mes.">
        <source>Agrega seguros, suscripciones anuales, predial u otros pagos bimestrales, semestrales o anuales para prever su ahorro mes a mes.</source>
        <translation>Add insurance, annual subscriptions, property tax or other payments due every 2 or 6 months or yearly, to set money aside for them month by month.</translation>
    </message>
    <message id="Agrega tus ingresos y gastos fijos para tener un mejor control de tus finanzas mensuales.">
        <source>Agrega tus ingresos y gastos fijos para tener un mejor control de tus finanzas mensuales.</source>
        <translation>Add your fixed income and expenses to keep better track of your monthly finances.</translation>
    </message>
    <message id="Agregar Gasto a Largo Plazo">
        <source>Agregar Gasto a Largo Plazo</source>
        <translation>Add Long-Term Expense</translation>
    </message>
    <message id="Agregar Recurrente">
        <source>Agregar Recurrente</source>
        <translation>Add Recurring</translation>
    </message>
    <message id="Los pagos pasados se mantendrán intactos en tu historial, pero se eliminarán todos los pagos futuros a partir de hoy.">
        <source>Los pagos pasados se mantendrán intactos en tu historial, pero se eliminarán todos los pagos futuros a partir de hoy.</source>
        <translation>Past payments stay untouched in your history, but all future payments from today on will be deleted.</translation>
    </message>
    <message id="Detener futuros a partir de hoy">
        <source>Detener futuros a partir de hoy</source>
        <translation>Stop future payments from today</translation>
    </message>
    <message id="al bimestre">
        <source>al bimestre</source>
        <translation>every 2 months</translation>
    </message>
    <message id="al trimestre">
        <source>al trimestre</source>
        <translation>per quarter</translation>
    </message>
    <message id="al cuatrimestre">
        <source>al cuatrimestre</source>
        <translation>every 4 months</translation>
    </message>
    <message id="al semestre">
        <source>al semestre</source>
        <translation>every 6 months</translation>
    </message>
    <message id="al año">
        <source>al año</source>
        <translation>per year</translation>
    </message>
    <message id="Día %d de cada mes">
        <source>Día %d de cada mes</source>
        <translation>Day %d of every month</translation>
    </message>
    <message id="Cada año (%@)">
        <source>Cada año (%@)</source>
        <translation>Every year (%@)</translation>
    </message>
    <message id="al mes (provisión)">
        <source>al mes (provisión)</source>
        <translation>per month (set aside)</translation>
    </message>
    <message id="Pago total: %@ (%@)">
        <source>Pago total: %@ (%@)</source>
        <translation>Total payment: %@ (%@)</translation>
    </message>
    <message id="Ahorro mensual: %@">
        <source>Ahorro mensual: %@</source>
        <translation>Monthly saving: %@</translation>
    </message>
    <message id="al mes">
        <source>al mes</source>
        <translation>per month</translation>
    </message>
    <message id="Resta: %@">
        <source>Resta: %@</source>
        <translation>Remaining: %@</translation>
    </message>
    <message id="Inicia en %@">
        <source>Inicia en %@</source>
        <translation>Starts in %@</translation>
    </message>
    <message id="Pago anual no realizado">
        <source>Pago anual no realizado</source>
        <translation>Annual payment not made</translation>
    </message>
    <message id="Ingreso estimado mensual">
        <source>Ingreso estimado mensual</source>
        <translation>Estimated monthly income</translation>
    </message>
    <message id="Gasto estimado mensual">
        <source>Gasto estimado mensual</source>
        <translation>Estimated monthly expense</translation>
    </message>
    <message id="Adelantar pago">
        <source>Adelantar pago</source>
        <translation>Pay ahead</translation>
    </message>
    <message id="Movimientos Recurrentes">
        <source>Movimientos Recurrentes</source>
        <translation>Recurring Transactions</translation>
    </message>
    <message id="Ingresos Fijos">
        <source>Ingresos Fijos</source>
        <translation>Fixed Income</translation>
    </message>
    <message id="Gastos Fijos">
        <source>Gastos Fijos</source>
        <translation>Fixed Expenses</translation>
    </message>
    <message id="Provisión a Largo Plazo">
        <source>Provisión a Largo Plazo</source>
        <translation>Long-Term Provision</translation>
    </message>
    <message id="Compras a Plazos">
        <source>Compras a Plazos</source>
        <translation>Installment Purchases</translation>
    </message>
    <message id="Sin movimientos variables registrados">
        <source>Sin movimientos variables registrados</source>
        <translation>No variable transactions recorded</translation>
    </message>
    <message id="No hay resultados">
        <source>No hay resultados</source>
        <translation>No results</translation>
    </message>
    <message id="Ingresos a Largo Plazo">
        <source>Ingresos a Largo Plazo</source>
        <translation>Long-Term Income</translation>
    </message>
    <message id="Gastos a Largo Plazo">
        <source>Gastos a Largo Plazo</source>
        <translation>Long-Term Expenses</translation>
    </message>
    <message id="Movimientos Variables">
        <source>Movimientos Variables</source>
        <translation>Variable Transactions</translation>
    </message>
    <message id="Ingresos o gastos estimados que pueden variar cada mes. Se ajustan automáticamente al registrar movimientos reales en la misma categoría.">
        <source>Ingresos o gastos estimados que pueden variar cada mes. Se ajustan automáticamente al registrar movimientos reales en la misma categoría.</source>
        <translation>Estimated income or expenses that can vary each month. They adjust automatically when you record actual transactions in the same category.</translation>
    </message>
    <message id="Ingresos Variables">
        <source>Ingresos Variables</source>
        <translation>Variable Income</translation>
    </message>
    <message id="Gastos Variables">
        <source>Gastos Variables</source>
        <translation>Variable Expenses</translation>
    </message>
    <message id="Ver Detalle">
        <source>Ver Detalle</source>
        <translation>View Details</translation>
    </message>
    <message id="Finalizado el %@">
        <source>Finalizado el %@</source>
        <translation>Ended on %@</translation>
    </message>
    <message id="Finaliza el %@">
        <source>Finaliza el %@</source>
        <translation>Ends on %@</translation>
    </message>
</context>
</TS>
