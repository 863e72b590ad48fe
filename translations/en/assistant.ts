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
    <message id="%d mov.">
        <source>%d mov.</source>
        <translation>%d txns</translation>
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
</context>
</TS>
