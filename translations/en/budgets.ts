<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Nuevo Presupuesto">
        <source>Nuevo Presupuesto</source>
        <translation>New Budget</translation>
    </message>
    <message id="Editar Presupuesto">
        <source>Editar Presupuesto</source>
        <translation>Edit Budget</translation>
    </message>
    <message id="Eliminar Presupuesto">
        <source>Eliminar Presupuesto</source>
        <translation>Delete Budget</translation>
    </message>
    <message id="Límite mensual">
        <source>Límite mensual</source>
        <translation>Monthly limit</translation>
    </message>
    <message id="Nombre del presupuesto">
        <source>Nombre del presupuesto</source>
        <translation>Budget name</translation>
    </message>
    <message id="Gastado este mes: %@">
        <source>Gastado este mes: %@</source>
        <translation>Spent this month: %@</translation>
    </message>
    <message id="¿Estás seguro de que deseas eliminar este presupuesto? Esta acción no se puede deshacer.">
        <source>¿Estás seguro de que deseas eliminar este presupuesto? Esta acción no se puede deshacer.</source>
        <translation>Are you sure you want to delete this budget? This action cannot be undone.</translation>
    </message>
    <message id="Este presupuesto ya no existe.">
        <source>Este presupuesto ya no existe.</source>
        <translation>This budget no longer exists.</translation>
    </message>
    <message id="Ya existe un presupuesto para esta categoría.">
        <source>Ya existe un presupuesto para esta categoría.</source>
        <translation>This category already has a budget.</translation>
    </message>
    <message id="No se pudo eliminar el presupuesto. Inténtalo de nuevo.">
        <source>No se pudo eliminar el presupuesto. Inténtalo de nuevo.</source>
        <translation>The budget could not be deleted. Please try again.</translation>
    </message>
    <message id="Límite: ">
        <source>Límite: </source>
        <translation>Limit: </translation>
    </message>
    <message id="Disponible: ">
        <source>Disponible: </source>
        <translation>Available: </translation>
    </message>
    <message id="Gastado: ">
        <source>Gastado: </source>
        <translation>Spent: </translation>
    </message>
    <message id="Detalle de Presupuesto">
        <source>Detalle de Presupuesto</source>
        <translation>Budget Detail</translation>
    </message>
    <message id="Presupuestado">
        <source>Presupuestado</source>
        <translation>Budgeted</translation>
    </message>
    <message id="Gastado">
        <source>Gastado</source>
        <translation>Spent</translation>
    </message>
    <message id="Movimientos (">
        <source>Movimientos (</source>
        <translation>Transactions (</translation>
    </message>
    <message id="Sin movimientos registrados este mes">
        <source>Sin movimientos registrados este mes</source>
        <translation>No transactions recorded this month</translation>
    </message>
    <message id="DISPONIBLE">
        <source>DISPONIBLE</source>
        <translation>AVAILABLE</translation>
    </message>
    <message id="Gastado:">
        <source>Gastado:</source>
        <translation>Spent:</translation>
    </message>
    <message id="Sin presupuestos configurados">
        <source>Sin presupuestos configurados</source>
        <translation>No budgets set up</translation>
    </message>
    <message id="Agrega presupuestos por categoría para controlar cuánto gastas en cada rubro mensualmente.">
        <source>Agrega presupuestos por categoría para controlar cuánto gastas en cada rubro mensualmente.</source>
        <translation>Add budgets by category to keep track of how much you spend on each one every month.</translation>
    </message>
    <message id="Agregar Presupuesto">
        <source>Agregar Presupuesto</source>
        <translation>Add Budget</translation>
    </message>
    <message id="No se encontraron presupuestos">
        <source>No se encontraron presupuestos</source>
        <translation>No budgets found</translation>
    </message>
    <message id="Buscar presupuesto">
        <source>Buscar presupuesto</source>
        <translation>Search budgets</translation>
    </message>
    <message id="de ">
        <source>de </source>
        <translation>of </translation>
    </message>
    <message id="Rango">
        <source>Rango</source>
        <translation>Range</translation>
    </message>
    <message id="Fin">
        <source>Fin</source>
        <translation>End</translation>
    </message>
</context>
</TS>
