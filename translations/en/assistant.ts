<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="El modelo de lenguaje del dispositivo no está disponible en este equipo.">
        <source>El modelo de lenguaje del dispositivo no está disponible en este equipo.</source>
        <translation>The on-device language model is not available on this computer.</translation>
    </message>
    <message id="No hay un modelo de lenguaje disponible en este equipo. Configura el asistente en la nube en Ajustes para hacer preguntas.">
        <source>No hay un modelo de lenguaje disponible en este equipo. Configura el asistente en la nube en Ajustes para hacer preguntas.</source>
        <translation>No language model is available on this computer. Set up the cloud assistant in Settings to ask questions.</translation>
    </message>
    <message id="No se pudo guardar la respuesta del asistente. Intenta de nuevo.">
        <source>No se pudo guardar la respuesta del asistente. Intenta de nuevo.</source>
        <translation>The assistant's reply could not be saved. Please try again.</translation>
    </message>
    <message id="Consulta en Inicio">
        <source>Consulta en Inicio</source>
        <translation>Home Query</translation>
    </message>
    <message id="Nuevo Chat">
        <source>Nuevo Chat</source>
        <translation>New Chat</translation>
    </message>
    <message id="Tu consulta financiera ha sido respondida.">
        <source>Tu consulta financiera ha sido respondida.</source>
        <translation>Your financial question has been answered.</translation>
    </message>
    <message id="Respuesta de IA lista">
        <source>Respuesta de IA lista</source>
        <translation>AI reply ready</translation>
    </message>
    <message id="Desglose de Pago">
        <source>Desglose de Pago</source>
        <translation>Payment Breakdown</translation>
    </message>
    <message id="Monto ajustado por simulación: %@">
        <source>Monto ajustado por simulación: %@</source>
        <translation>Amount adjusted by simulation: %@</translation>
    </message>
    <message id="Cargos del corte">
        <source>Cargos del corte</source>
        <translation>Statement charges</translation>
    </message>
    <message id="Saldo anterior">
        <source>Saldo anterior</source>
        <translation>Previous balance</translation>
    </message>
    <message id="Pagos y abonos">
        <source>Pagos y abonos</source>
        <translation>Payments and credits</translation>
    </message>
    <message id="Pagar Tarjeta">
        <source>Pagar Tarjeta</source>
        <translation>Pay Card</translation>
    </message>
    <message id="Cerrar">
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message id="Pago para no generar intereses">
        <source>Pago para no generar intereses</source>
        <translation>Payment to avoid interest</translation>
    </message>
    <message id="Periodo del corte">
        <source>Periodo del corte</source>
        <translation>Statement period</translation>
    </message>
    <message id="Fecha límite de pago">
        <source>Fecha límite de pago</source>
        <translation>Payment due date</translation>
    </message>
    <message id="Total a Liquidar">
        <source>Total a Liquidar</source>
        <translation>Total to Pay</translation>
    </message>
    <message id="Cargos y Compras del Periodo">
        <source>Cargos y Compras del Periodo</source>
        <translation>Charges and Purchases of the Period</translation>
    </message>
    <message id="No se registraron cargos en este periodo de corte.">
        <source>No se registraron cargos en este periodo de corte.</source>
        <translation>No charges were recorded in this statement period.</translation>
    </message>
    <message id="Pagos y Abonos Aplicados">
        <source>Pagos y Abonos Aplicados</source>
        <translation>Payments and Credits Applied</translation>
    </message>
    <message id="Saldo de Periodos Anteriores">
        <source>Saldo de Periodos Anteriores</source>
        <translation>Balance from Previous Periods</translation>
    </message>
    <message id="Deuda pendiente acumulada">
        <source>Deuda pendiente acumulada</source>
        <translation>Accumulated outstanding debt</translation>
    </message>
    <message id="Compras e intereses de cortes anteriores no cubiertos por pagos previos.">
        <source>Compras e intereses de cortes anteriores no cubiertos por pagos previos.</source>
        <translation>Purchases and interest from earlier statements not covered by previous payments.</translation>
    </message>
    <message id="¡Listo! Creé la propuesta para tu tarjeta de crédito %1$@ con límite de %2$@.">
        <source>¡Listo! Creé la propuesta para tu tarjeta de crédito %1$@ con límite de %2$@.</source>
        <translation>Done! I created the proposal for your %1$@ credit card with a limit of %2$@.</translation>
    </message>
    <message id="¡Listo! Creé la propuesta para tu tarjeta de crédito %1$@.">
        <source>¡Listo! Creé la propuesta para tu tarjeta de crédito %1$@.</source>
        <translation>Done! I created the proposal for your %1$@ credit card.</translation>
    </message>
    <message id="¡Listo! Creé la propuesta para tu cuenta %1$@ con saldo inicial de %2$@.">
        <source>¡Listo! Creé la propuesta para tu cuenta %1$@ con saldo inicial de %2$@.</source>
        <translation>Done! I created the proposal for your %1$@ account with an initial balance of %2$@.</translation>
    </message>
    <message id="¡Listo! Creé la propuesta para tu cuenta %1$@.">
        <source>¡Listo! Creé la propuesta para tu cuenta %1$@.</source>
        <translation>Done! I created the proposal for your %1$@ account.</translation>
    </message>
    <message id="La solicitud se canceló.">
        <source>La solicitud se canceló.</source>
        <translation>The request was canceled.</translation>
    </message>
    <message id="Asistente ${applicationName}">
        <source>Asistente ${applicationName}</source>
        <translation>${applicationName} Assistant</translation>
    </message>
    <message id="Preparé la propuesta de tu nueva cuenta: escribe su nombre con «Editar» y confírmala para crearla.">
        <source>Preparé la propuesta de tu nueva cuenta: escribe su nombre con «Editar» y confírmala para crearla.</source>
        <translation>Your new account is ready as a proposal: write its name with “Edit” and confirm it to create it.</translation>
    </message>
    <message id="¿De cuánto quieres el presupuesto mensual de %1$@? Escríbelo con su monto, por ejemplo «presupuesto mensual de 3000 en %1$@».">
        <source>¿De cuánto quieres el presupuesto mensual de %1$@? Escríbelo con su monto, por ejemplo «presupuesto mensual de 3000 en %1$@».</source>
        <translation>How much should the monthly budget for %1$@ be? Write it with its amount, for example “presupuesto mensual de 3000 en %1$@”.</translation>
    </message>
    <message id="Preparé el ajuste del presupuesto mensual de %1$@ a %2$@. Aún no está aplicado: confírmalo para aplicarlo.">
        <source>Preparé el ajuste del presupuesto mensual de %1$@ a %2$@. Aún no está aplicado: confírmalo para aplicarlo.</source>
        <translation>I prepared the change of the monthly budget for %1$@ to %2$@. It is not applied yet: confirm it to apply it.</translation>
    </message>
    <message id="Preparé un nuevo presupuesto para %1$@ con límite de %2$@. Aún no está creado: confírmalo para crearlo.">
        <source>Preparé un nuevo presupuesto para %1$@ con límite de %2$@. Aún no está creado: confírmalo para crearlo.</source>
        <translation>I prepared a new budget for %1$@ with a limit of %2$@. It is not created yet: confirm it to create it.</translation>
    </message>
    <message id="Preparé tu meta de ahorro '%1$@' con un objetivo de %2$@ para el %3$@. Aún no está creada: confírmala para crearla.">
        <source>Preparé tu meta de ahorro '%1$@' con un objetivo de %2$@ para el %3$@. Aún no está creada: confírmala para crearla.</source>
        <translation>I prepared your savings goal '%1$@' with a target of %2$@ by %3$@. It is not created yet: confirm it to create it.</translation>
    </message>
    <message id="Preparé tu meta de ahorro '%1$@' con un objetivo de %2$@. Aún no está creada: confírmala para crearla.">
        <source>Preparé tu meta de ahorro '%1$@' con un objetivo de %2$@. Aún no está creada: confírmala para crearla.</source>
        <translation>I prepared your savings goal '%1$@' with a target of %2$@. It is not created yet: confirm it to create it.</translation>
    </message>
    <message id="Preparé tu ingreso recurrente (%1$@) de %2$@ por %3$@ en %4$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé tu ingreso recurrente (%1$@) de %2$@ por %3$@ en %4$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your recurring %2$@ income (%1$@) of %3$@ in %4$@. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé tu gasto recurrente (%1$@) de %2$@ por %3$@ con tu cuenta %4$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé tu gasto recurrente (%1$@) de %2$@ por %3$@ con tu cuenta %4$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your recurring %2$@ expense (%1$@) of %3$@ on your %4$@ account. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé tu gasto de %1$@ por %2$@ a %3$d meses con tu cuenta %4$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé tu gasto de %1$@ por %2$@ a %3$d meses con tu cuenta %4$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your %1$@ expense of %2$@ over %3$d months on your %4$@ account. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé tu gasto de %1$@ por %2$@ con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé tu gasto de %1$@ por %2$@ con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your %1$@ expense of %2$@ on your %3$@ account. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé el ingreso de %1$@ por %2$@ en %3$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé el ingreso de %1$@ por %2$@ en %3$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your %1$@ income of %2$@ in %3$@. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé tu ingreso recurrente (%1$@) por %2$@ en %3$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé tu ingreso recurrente (%1$@) por %2$@ en %3$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your recurring income (%1$@) of %2$@ in %3$@. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé tu gasto recurrente (%1$@) por %2$@ con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé tu gasto recurrente (%1$@) por %2$@ con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your recurring expense (%1$@) of %2$@ on your %3$@ account. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé tu gasto por %1$@ a %2$d meses con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé tu gasto por %1$@ a %2$d meses con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your expense of %1$@ over %2$d months on your %3$@ account. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé tu gasto por %1$@ con tu cuenta %2$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé tu gasto por %1$@ con tu cuenta %2$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your expense of %1$@ on your %2$@ account. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé el ingreso por %1$@ en %2$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé el ingreso por %1$@ en %2$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared your income of %1$@ in %2$@. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé la transferencia de %1$@ de %2$@ a %3$@. Aún no está registrada: confírmala para registrarla.">
        <source>Preparé la transferencia de %1$@ de %2$@ a %3$@. Aún no está registrada: confírmala para registrarla.</source>
        <translation>I prepared the transfer of %1$@ from %2$@ to %3$@. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé la transferencia de %1$@ desde %2$@, pero falta la cuenta destino: elígela con «Editar» antes de confirmar.">
        <source>Preparé la transferencia de %1$@ desde %2$@, pero falta la cuenta destino: elígela con «Editar» antes de confirmar.</source>
        <translation>I prepared the transfer of %1$@ from %2$@, but it has no destination account: choose one with “Edit” before confirming.</translation>
    </message>
    <message id="Compra">
        <source>Compra</source>
        <translation>Purchase</translation>
    </message>
    <message id="Movimiento">
        <source>Movimiento</source>
        <translation>Movement</translation>
    </message>
    <message id="¿%1$@ por %2$@ es un gasto, un ingreso o una transferencia? Dímelo con su verbo, por ejemplo «gasté %2$@ en %1$@».">
        <source>¿%1$@ por %2$@ es un gasto, un ingreso o una transferencia? Dímelo con su verbo, por ejemplo «gasté %2$@ en %1$@».</source>
        <translation>Is %1$@ for %2$@ an expense, an income or a transfer? Tell me with its verb, for example “spent %2$@ on %1$@”.</translation>
    </message>
    <message id="Preparé la transferencia de %1$@ a %2$@, pero falta la cuenta de origen: elígela con «Editar» antes de confirmar.">
        <source>Preparé la transferencia de %1$@ a %2$@, pero falta la cuenta de origen: elígela con «Editar» antes de confirmar.</source>
        <translation>I prepared the transfer of %1$@ to %2$@, but it has no origin account: choose one with “Edit” before confirming.</translation>
    </message>
    <message id="Elige la cuenta de origen de la transferencia.">
        <source>Elige la cuenta de origen de la transferencia.</source>
        <translation>Choose the transfer’s origin account.</translation>
    </message>
    <message id="No tienes tarjetas de crédito registradas. Agrega la tarjeta que pagaste para registrar su pago.">
        <source>No tienes tarjetas de crédito registradas. Agrega la tarjeta que pagaste para registrar su pago.</source>
        <translation>You have no credit cards recorded. Add the card you paid to record its payment.</translation>
    </message>
    <message id="Tienes varias tarjetas de crédito: %@. ¿Cuál pagaste?">
        <source>Tienes varias tarjetas de crédito: %@. ¿Cuál pagaste?</source>
        <translation>You have several credit cards: %@. Which one did you pay?</translation>
    </message>
    <message id="Tu tarjeta %@ no tiene un pago pendiente. ¿Cuánto pagaste?">
        <source>Tu tarjeta %@ no tiene un pago pendiente. ¿Cuánto pagaste?</source>
        <translation>Your card %@ has no payment due. How much did you pay?</translation>
    </message>
    <message id="¿Cuánto pagaste de tu tarjeta %@?">
        <source>¿Cuánto pagaste de tu tarjeta %@?</source>
        <translation>How much did you pay on your card %@?</translation>
    </message>
    <message id="Preparé el pago de %1$@ a tu tarjeta %2$@ desde %3$@. Aún no está registrado: confírmalo para registrarlo.">
        <source>Preparé el pago de %1$@ a tu tarjeta %2$@ desde %3$@. Aún no está registrado: confírmalo para registrarlo.</source>
        <translation>I prepared the payment of %1$@ to your card %2$@ from %3$@. It is not recorded yet: confirm it to record it.</translation>
    </message>
    <message id="Preparé el pago de %1$@ a tu tarjeta %2$@, pero falta la cuenta de origen: elígela con «Editar» antes de confirmar.">
        <source>Preparé el pago de %1$@ a tu tarjeta %2$@, pero falta la cuenta de origen: elígela con «Editar» antes de confirmar.</source>
        <translation>I prepared the payment of %1$@ to your card %2$@, but the origin account is missing: choose it with “Edit” before confirming.</translation>
    </message>
    <message id="Tienes varias metas con ese nombre: %1$@. ¿A cuál aportaste %2$@?">
        <source>Tienes varias metas con ese nombre: %1$@. ¿A cuál aportaste %2$@?</source>
        <translation>You have several objectives with that name: %1$@. Which one did you put %2$@ into?</translation>
    </message>
    <message id="Tienes varios pagos con ese nombre: %@. ¿Cuál pagaste?">
        <source>Tienes varios pagos con ese nombre: %@. ¿Cuál pagaste?</source>
        <translation>You have several payments with that name: %@. Which one did you pay?</translation>
    </message>
    <message id="Tu pago de '%1$@' es en %2$@. ¿Cuánto pagaste en %2$@?">
        <source>Tu pago de '%1$@' es en %2$@. ¿Cuánto pagaste en %2$@?</source>
        <translation>Your payment of '%1$@' is in %2$@. How much did you pay in %2$@?</translation>
    </message>
    <message id="No tienes un pago de '%@' por confirmar. ¿Cuánto pagaste?">
        <source>No tienes un pago de '%@' por confirmar. ¿Cuánto pagaste?</source>
        <translation>You have no payment of '%@' to confirm. How much did you pay?</translation>
    </message>
    <message id="Preparé la confirmación de tu pago de '%1$@' por %2$@. Aún no está guardada: confírmala para guardarla.">
        <source>Preparé la confirmación de tu pago de '%1$@' por %2$@. Aún no está guardada: confírmala para guardarla.</source>
        <translation>I prepared the confirmation of your '%1$@' payment of %2$@. It is not saved yet: confirm it to save it.</translation>
    </message>
    <message id="Preparé tu aportación de %1$@ a '%2$@'. Aún no está guardada: confírmala para guardarla.">
        <source>Preparé tu aportación de %1$@ a '%2$@'. Aún no está guardada: confírmala para guardarla.</source>
        <translation>I prepared your contribution of %1$@ to '%2$@'. It is not saved yet: confirm it to save it.</translation>
    </message>
    <message id="¿Con qué cuenta fue %1$@ por %2$@: %3$@? Dímelo con su nombre.">
        <source>¿Con qué cuenta fue %1$@ por %2$@: %3$@? Dímelo con su nombre.</source>
        <translation>Which account was %1$@ of %2$@ on: %3$@? Tell me its name.</translation>
    </message>
    <message id="¿Desde qué cuenta fue la transferencia de %1$@: %2$@? Dímelo con su nombre.">
        <source>¿Desde qué cuenta fue la transferencia de %1$@: %2$@? Dímelo con su nombre.</source>
        <translation>Which account did the transfer of %1$@ come from: %2$@? Tell me its name.</translation>
    </message>
    <message id="¿Con qué cuenta pagaste %1$@: %2$@? Dímelo con su nombre.">
        <source>¿Con qué cuenta pagaste %1$@: %2$@? Dímelo con su nombre.</source>
        <translation>Which account did you pay %1$@ with: %2$@? Tell me its name.</translation>
    </message>
    <message id="¿En qué cuenta depositaste %1$@: %2$@? Dímelo con su nombre.">
        <source>¿En qué cuenta depositaste %1$@: %2$@? Dímelo con su nombre.</source>
        <translation>Which account did you deposit %1$@ into: %2$@? Tell me its name.</translation>
    </message>
    <message id="¿En qué cuenta recibiste %1$@: %2$@? Dímelo con su nombre.">
        <source>¿En qué cuenta recibiste %1$@: %2$@? Dímelo con su nombre.</source>
        <translation>Which account did %1$@ come into: %2$@? Tell me its name.</translation>
    </message>
    <message id="¿En qué cuenta recibiste %1$@ por %2$@: %3$@? Dímelo con su nombre.">
        <source>¿En qué cuenta recibiste %1$@ por %2$@: %3$@? Dímelo con su nombre.</source>
        <translation>Which account did %1$@ of %2$@ come into: %3$@? Tell me its name.</translation>
    </message>
    <message id="Leí más de una cifra en «%1$@»: ¿%2$@ es el monto de un solo movimiento? Si son varios, dímelos uno por uno.">
        <source>Leí más de una cifra en «%1$@»: ¿%2$@ es el monto de un solo movimiento? Si son varios, dímelos uno por uno.</source>
        <translation>I read more than one figure in “%1$@”: is %2$@ the amount of a single movement? If there are several, tell me one at a time.</translation>
    </message>
    <message id="No entendí «%1$@» en «%2$@»: ¿el monto es %3$@? Escribe la cifra sola, sin letras pegadas.">
        <source>No entendí «%1$@» en «%2$@»: ¿el monto es %3$@? Escribe la cifra sola, sin letras pegadas.</source>
        <translation>I didn’t understand “%1$@” in “%2$@”: is the amount %3$@? Write the figure alone, with no letters attached.</translation>
    </message>
    <message id="¿Qué día fue %1$@ por %2$@? Dímelo con su fecha, por ejemplo «el lunes» o «el 3 de enero».">
        <source>¿Qué día fue %1$@ por %2$@? Dímelo con su fecha, por ejemplo «el lunes» o «el 3 de enero».</source>
        <translation>Which day was %1$@ of %2$@? Tell me its date, for example “on monday” or “on january 3”.</translation>
    </message>
    <message id="{count, plural, one {# mov.} other {# mov.}}">
        <source>{count, plural, one {# mov.} other {# mov.}}</source>
        <translation>{count, plural, one {# txn} other {# txns}}</translation>
    </message>
</context>
</TS>
