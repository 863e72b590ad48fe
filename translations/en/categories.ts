<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Eliminar Categoría">
        <source>Eliminar Categoría</source>
        <translation>Delete Category</translation>
    </message>
    <message id="¿Estás seguro de que deseas eliminar la categoría '%@'? Esta acción no se puede deshacer y los movimientos asociados quedarán sin categoría.">
        <source>¿Estás seguro de que deseas eliminar la categoría '%@'? Esta acción no se puede deshacer y los movimientos asociados quedarán sin categoría.</source>
        <translation>Are you sure you want to delete the category '%@'? This can't be undone, and its movements will be left without a category.</translation>
    </message>
    <message id="¿Eliminar categoría '%@'?">
        <source>¿Eliminar categoría '%@'?</source>
        <translation>Delete category '%@'?</translation>
    </message>
    <message id="Los movimientos asociados quedarán sin categoría.">
        <source>Los movimientos asociados quedarán sin categoría.</source>
        <translation>Its movements will be left without a category.</translation>
    </message>
    <message id="Crear Categoría">
        <source>Crear Categoría</source>
        <translation>Create Category</translation>
    </message>
    <message id="Nombre de la categoría">
        <source>Nombre de la categoría</source>
        <translation>Category name</translation>
    </message>
    <message id="También se eliminará su presupuesto.">
        <source>También se eliminará su presupuesto.</source>
        <translation>Its budget will be deleted too.</translation>
    </message>
    <message id="También se eliminarán sus %d presupuestos.">
        <source>También se eliminarán sus %d presupuestos.</source>
        <translation>Its %d budgets will be deleted too.</translation>
    </message>
    <message id="No se pudo eliminar la categoría. Inténtalo de nuevo.">
        <source>No se pudo eliminar la categoría. Inténtalo de nuevo.</source>
        <translation>The category couldn't be deleted. Please try again.</translation>
    </message>
    <message id="Esta categoría ya no existe.">
        <source>Esta categoría ya no existe.</source>
        <translation>This category no longer exists.</translation>
    </message>
</context>
</TS>
