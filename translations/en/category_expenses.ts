<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="No hay movimientos en esta categoría.">
        <source>No hay movimientos en esta categoría.</source>
        <translation>There are no transactions in this category.</translation>
    </message>
    <message id="Previsión">
        <source>Previsión</source>
        <translation>Forecast</translation>
    </message>
    <message id="TOTAL GASTADO">
        <source>TOTAL GASTADO</source>
        <translation>TOTAL SPENT</translation>
    </message>
    <message id="0.0% vs mes ant.">
        <source>0.0% vs mes ant.</source>
        <translation>0.0% vs prev. month</translation>
    </message>
    <message id="Nuevo vs mes ant.">
        <source>Nuevo vs mes ant.</source>
        <translation>New vs prev. month</translation>
    </message>
    <message id="Sin gastos en este periodo">
        <source>Sin gastos en este periodo</source>
        <translation>No expenses in this period</translation>
    </message>
    <message id="Total Gastado">
        <source>Total Gastado</source>
        <translation>Total Spent</translation>
    </message>
    <message id="Sin gastos">
        <source>Sin gastos</source>
        <translation>No expenses</translation>
    </message>
    <message id="{count, plural, one {# categoría} other {# categorías}}">
        <source>{count, plural, one {# categoría} other {# categorías}}</source>
        <translation>{count, plural, one {# category} other {# categories}}</translation>
    </message>
</context>
</TS>
