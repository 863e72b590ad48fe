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
    <message id="Quiebra financiera inmediata: Tu liquidez actual es de $0.00 o negativa y no registras ingresos. Tus compromisos del mes no podrán ser cubiertos sin financiamiento de emergencia.">
        <source>Quiebra financiera inmediata: Tu liquidez actual es de $0.00 o negativa y no registras ingresos. Tus compromisos del mes no podrán ser cubiertos sin financiamiento de emergencia.</source>
        <translation>Immediate financial collapse: Your current liquidity is $0.00 or negative and you record no income. This month's commitments cannot be covered without emergency financing.</translation>
    </message>
    <message id="Riesgo crítico de quiebra: Al no registrar ingresos y tener un gasto mensual de %@, tu liquidez se agotará en %@ (quedarás en $0). Es prioritario recortar egresos o generar ingresos urgentes.">
        <source>Riesgo crítico de quiebra: Al no registrar ingresos y tener un gasto mensual de %@, tu liquidez se agotará en %@ (quedarás en $0). Es prioritario recortar egresos o generar ingresos urgentes.</source>
        <translation>Critical risk of going broke: With no income recorded and monthly spending of %@, your liquidity will run out in %@ (you will be at $0). Cutting expenses or bringing in income is urgent.</translation>
    </message>
    <message id="Alerta de sostenibilidad: Sin ingresos registrados y con un consumo de %@ al mes, tus reservas solo te permitirán subsistir %@ antes de llegar a $0.">
        <source>Alerta de sostenibilidad: Sin ingresos registrados y con un consumo de %@ al mes, tus reservas solo te permitirán subsistir %@ antes de llegar a $0.</source>
        <translation>Sustainability alert: With no income recorded and spending of %@ a month, your reserves will only last %@ before reaching $0.</translation>
    </message>
    <message id="Riesgo de insolvencia: Tus gastos superan tus ingresos por %@ al mes. A este ritmo, tus reservas de liquidez se agotarán por completo en %@.">
        <source>Riesgo de insolvencia: Tus gastos superan tus ingresos por %@ al mes. A este ritmo, tus reservas de liquidez se agotarán por completo en %@.</source>
        <translation>Insolvency risk: Your expenses exceed your income by %@ a month. At this pace, your liquid reserves will be fully used up in %@.</translation>
    </message>
    <message id="Alerta de déficit operativo: Tienes un desbalance mensual de %@. Tus reservas de liquidez se agotarán en %@ si no ajustas tus gastos o incrementas ingresos.">
        <source>Alerta de déficit operativo: Tienes un desbalance mensual de %@. Tus reservas de liquidez se agotarán en %@ si no ajustas tus gastos o incrementas ingresos.</source>
        <translation>Operating deficit alert: You have a monthly shortfall of %@. Your liquid reserves will run out in %@ unless you adjust your spending or increase your income.</translation>
    </message>
    <message id="Riesgo de impago en tarjetas de crédito: El pago exigible de este periodo (%@) supera tu liquidez disponible (%@). Tienes un déficit de %@ para cubrir tu fecha de pago sin generar intereses.">
        <source>Riesgo de impago en tarjetas de crédito: El pago exigible de este periodo (%@) supera tu liquidez disponible (%@). Tienes un déficit de %@ para cubrir tu fecha de pago sin generar intereses.</source>
        <translation>Risk of missing credit card payments: This period's amount due (%@) exceeds your available liquidity (%@). You are %@ short of covering your payment date without interest.</translation>
    </message>
    <message id="Límite de crédito excedido en %@: Tienes un sobregiro de %@ por encima de tu límite. Esto puede generar comisiones inmediatas y dañar tu historial.">
        <source>Límite de crédito excedido en %@: Tienes un sobregiro de %@ por encima de tu límite. Esto puede generar comisiones inmediatas y dañar tu historial.</source>
        <translation>Credit limit exceeded on %@: You are %@ over your limit. This can cause immediate fees and hurt your credit history.</translation>
    </message>
    <message id="Uso crítico de línea de crédito en %@ (%d%%): Has ocupado %@ de tu límite. Superar el 85%% deteriora gravemente tu score crediticio ante los bancos.">
        <source>Uso crítico de línea de crédito en %@ (%d%%): Has ocupado %@ de tu límite. Superar el 85%% deteriora gravemente tu score crediticio ante los bancos.</source>
        <translation>Critical credit line use on %@ (%d%%): You have used %@ of your limit. Going above 85%% seriously damages your credit score with the banks.</translation>
    </message>
    <message id="Utilización elevada en %@ (%d%%): Recomendamos mantener el uso por debajo del 50%% para maximizar tu capacidad crediticia.">
        <source>Utilización elevada en %@ (%d%%): Recomendamos mantener el uso por debajo del 50%% para maximizar tu capacidad crediticia.</source>
        <translation>High utilisation on %@ (%d%%): We recommend keeping use below 50%% to make the most of your credit capacity.</translation>
    </message>
    <message id="Pago próximo en %@ (en %d días): Te faltan %@ de liquidez para liquidar el saldo total sin generar intereses moratorios.">
        <source>Pago próximo en %@ (en %d días): Te faltan %@ de liquidez para liquidar el saldo total sin generar intereses moratorios.</source>
        <translation>Payment coming up on %@ (in %d days): You are %@ short of the liquidity needed to pay the full balance without late interest.</translation>
    </message>
    <message id="Desfase de liquidez a 7 días: Tienes %@ en pagos programados durante la próxima semana pero tu saldo líquido disponible es insuficiente por %@. Anticipa fondos antes de los cobros automáticos.">
        <source>Desfase de liquidez a 7 días: Tienes %@ en pagos programados durante la próxima semana pero tu saldo líquido disponible es insuficiente por %@. Anticipa fondos antes de los cobros automáticos.</source>
        <translation>7-day liquidity gap: You have %@ in payments scheduled for the next week but your available balance falls short by %@. Move funds in before the automatic charges.</translation>
    </message>
    <message id="Fuga por suscripciones activas: Tienes %@ al mes comprometidos en servicios recurrentes, lo que representa más del 25%% de tus reservas líquidas actuales. Revisa si hay servicios que puedas pausar.">
        <source>Fuga por suscripciones activas: Tienes %@ al mes comprometidos en servicios recurrentes, lo que representa más del 25%% de tus reservas líquidas actuales. Revisa si hay servicios que puedas pausar.</source>
        <translation>Subscription drain: You have %@ a month committed to recurring services, more than 25%% of your current liquid reserves. Check whether there are services you can pause.</translation>
    </message>
    <message id="Inflexibilidad financiera alta: El %d%% de tus ingresos mensuales está pre-comprometido en gastos fijos. Una estructura por encima del 60%% te deja sin margen ante imprevistos.">
        <source>Inflexibilidad financiera alta: El %d%% de tus ingresos mensuales está pre-comprometido en gastos fijos. Una estructura por encima del 60%% te deja sin margen ante imprevistos.</source>
        <translation>High financial rigidity: %d%% of your monthly income is already committed to fixed expenses. Above 60%% leaves you no margin for the unexpected.</translation>
    </message>
    <message id="Ausencia de fondo de emergencia: Tu liquidez actual es menor a 1 mes de tus gastos fijos obligatorios. Cualquier retraso de ingresos o emergencia te obligará a recurrir a deuda cara.">
        <source>Ausencia de fondo de emergencia: Tu liquidez actual es menor a 1 mes de tus gastos fijos obligatorios. Cualquier retraso de ingresos o emergencia te obligará a recurrir a deuda cara.</source>
        <translation>No emergency fund: Your current liquidity covers less than 1 month of your required fixed expenses. Any delay in income or emergency will force you into expensive debt.</translation>
    </message>
    <message id="Sobrecarga de compras a plazos (MSI): El %d%% de tus ingresos mensuales (%@) está atado a pagos diferidos futuros. Evita adquirir nuevas cuotas hasta liquidar las actuales.">
        <source>Sobrecarga de compras a plazos (MSI): El %d%% de tus ingresos mensuales (%@) está atado a pagos diferidos futuros. Evita adquirir nuevas cuotas hasta liquidar las actuales.</source>
        <translation>Instalment overload: %d%% of your monthly income (%@) is tied to future deferred payments. Avoid taking on new instalments until the current ones are paid off.</translation>
    </message>
    <message id="Meta &quot;%@&quot; en riesgo: Vence en %d días y aún te faltan %@ para alcanzarla. Considera incrementar tu ritmo de ahorro semanal para completarla a tiempo.">
        <source>Meta "%@" en riesgo: Vence en %d días y aún te faltan %@ para alcanzarla. Considera incrementar tu ritmo de ahorro semanal para completarla a tiempo.</source>
        <translation>Goal "%@" at risk: It is due in %d days and you still need %@ to reach it. Consider saving more each week to complete it on time.</translation>
    </message>
    <message id="%d de %d">
        <source>%d de %d</source>
        <translation>%d of %d</translation>
    </message>
    <message id="Análisis financiero">
        <source>Análisis financiero</source>
        <translation>Financial analysis</translation>
    </message>
    <message id="Analizando tus finanzas...">
        <source>Analizando tus finanzas...</source>
        <translation>Analyzing your finances...</translation>
    </message>
    <message id="Solicitar análisis">
        <source>Solicitar análisis</source>
        <translation>Request analysis</translation>
    </message>
    <message id="PRO">
        <source>PRO</source>
        <translation>PRO</translation>
    </message>
    <message id="Respuesta de IA">
        <source>Respuesta de IA</source>
        <translation>AI Response</translation>
    </message>
    <message id="Ver en chats">
        <source>Ver en chats</source>
        <translation>View in chats</translation>
    </message>
    <message id="Pregunta o responde aquí...">
        <source>Pregunta o responde aquí...</source>
        <translation>Ask or reply here...</translation>
    </message>
    <message id="{count, plural, one {# día} other {# días}}">
        <source>{count, plural, one {# día} other {# días}}</source>
        <translation>{count, plural, one {# day} other {# days}}</translation>
    </message>
    <message id="{count, plural, one {# mes} other {# meses}}">
        <source>{count, plural, one {# mes} other {# meses}}</source>
        <translation>{count, plural, one {# month} other {# months}}</translation>
    </message>
    <message id="%@ y %@">
        <source>%@ y %@</source>
        <translation>%@ and %@</translation>
    </message>
</context>
</TS>
