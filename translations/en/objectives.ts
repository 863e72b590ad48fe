<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Crear Objetivo">
        <source>Crear Objetivo</source>
        <translation>Create Goal</translation>
    </message>
    <message id="Editar Objetivo">
        <source>Editar Objetivo</source>
        <translation>Edit Goal</translation>
    </message>
    <message id="Crear">
        <source>Crear</source>
        <translation>Create</translation>
    </message>
    <message id="Ahorrado: %@">
        <source>Ahorrado: %@</source>
        <translation>Saved: %@</translation>
    </message>
    <message id="Fecha límite">
        <source>Fecha límite</source>
        <translation>Deadline</translation>
    </message>
    <message id="¿Estás seguro de que deseas eliminar el objetivo &#x27;%@&#x27;? Esta acción no se puede deshacer.">
        <source>¿Estás seguro de que deseas eliminar el objetivo '%@'? Esta acción no se puede deshacer.</source>
        <translation>Are you sure you want to delete the goal '%@'? This action cannot be undone.</translation>
    </message>
    <message id="Este objetivo ya no existe.">
        <source>Este objetivo ya no existe.</source>
        <translation>This goal no longer exists.</translation>
    </message>
    <message id="No se pudieron guardar los cambios. Inténtalo de nuevo.">
        <source>No se pudieron guardar los cambios. Inténtalo de nuevo.</source>
        <translation>The changes could not be saved. Please try again.</translation>
    </message>
    <message id="No se pudo eliminar el objetivo. Inténtalo de nuevo.">
        <source>No se pudo eliminar el objetivo. Inténtalo de nuevo.</source>
        <translation>The goal could not be deleted. Please try again.</translation>
    </message>
    <message id="de %@">
        <source>de %@</source>
        <translation>of %@</translation>
    </message>
    <message id="¡Completado!">
        <source>¡Completado!</source>
        <translation>Completed!</translation>
    </message>
    <message id="Faltan %@">
        <source>Faltan %@</source>
        <translation>%@ to go</translation>
    </message>
    <message id="Para el %@">
        <source>Para el %@</source>
        <translation>By %@</translation>
    </message>
    <message id="Sin fecha límite">
        <source>Sin fecha límite</source>
        <translation>No deadline</translation>
    </message>
    <message id="Faltan %@%d • Meta: %@%d (%@)">
        <source>Faltan %@%d • Meta: %@%d (%@)</source>
        <translation>%@%d to go • Goal: %@%d (%@)</translation>
    </message>
    <message id="Eliminar Objetivo">
        <source>Eliminar Objetivo</source>
        <translation>Delete Goal</translation>
    </message>
    <message id="Nombre del objetivo">
        <source>Nombre del objetivo</source>
        <translation>Goal name</translation>
    </message>
    <message id="Seleccionar Divisa">
        <source>Seleccionar Divisa</source>
        <translation>Select Currency</translation>
    </message>
    <message id="Eliminar">
        <source>Eliminar</source>
        <translation>Delete</translation>
    </message>
    <message id="Editar">
        <source>Editar</source>
        <translation>Edit</translation>
    </message>
    <message id="Objetivos">
        <source>Objetivos</source>
        <translation>Goals</translation>
    </message>
    <message id="No hay objetivos">
        <source>No hay objetivos</source>
        <translation>No goals</translation>
    </message>
    <message id="Añade un objetivo financiero como un viaje, un fondo de emergencia o ese nuevo teléfono que deseas.">
        <source>Añade un objetivo financiero como un viaje, un fondo de emergencia o ese nuevo teléfono que deseas.</source>
        <translation>Add a financial goal such as a trip, an emergency fund or that new phone you want.</translation>
    </message>
    <message id="Acumulado">
        <source>Acumulado</source>
        <translation>Saved so far</translation>
    </message>
    <message id="Meta final">
        <source>Meta final</source>
        <translation>Final target</translation>
    </message>
    <message id="%d%% completado">
        <source>%d%% completado</source>
        <translation>%d%% completed</translation>
    </message>
    <message id="¡Objetivo cumplido!">
        <source>¡Objetivo cumplido!</source>
        <translation>Goal reached!</translation>
    </message>
    <message id="Añadir aportación">
        <source>Añadir aportación</source>
        <translation>Add contribution</translation>
    </message>
    <message id="Historial">
        <source>Historial</source>
        <translation>History</translation>
    </message>
    <message id="Registrar Aportación">
        <source>Registrar Aportación</source>
        <translation>Record Contribution</translation>
    </message>
    <message id="Desliza hacia arriba para ver el historial">
        <source>Desliza hacia arriba para ver el historial</source>
        <translation>Swipe up to see the history</translation>
    </message>
    <message id="Aún no has registrado aportaciones">
        <source>Aún no has registrado aportaciones</source>
        <translation>You have not recorded any contributions yet</translation>
    </message>
    <message id="Usa el teclado en la página anterior para registrar tu primera aportación a este objetivo.">
        <source>Usa el teclado en la página anterior para registrar tu primera aportación a este objetivo.</source>
        <translation>Use the keypad on the previous page to record your first contribution to this goal.</translation>
    </message>
    <message id="Volver a añadir aportación">
        <source>Volver a añadir aportación</source>
        <translation>Back to adding a contribution</translation>
    </message>
    <message id="Historial de Aportaciones">
        <source>Historial de Aportaciones</source>
        <translation>Contribution History</translation>
    </message>
    <message id="Desliza hacia abajo para volver al teclado">
        <source>Desliza hacia abajo para volver al teclado</source>
        <translation>Swipe down to go back to the keypad</translation>
    </message>
    <message id="Modificar">
        <source>Modificar</source>
        <translation>Edit</translation>
    </message>
    <message id="Modificar Aportación">
        <source>Modificar Aportación</source>
        <translation>Edit Contribution</translation>
    </message>
    <message id="Monto de aportación">
        <source>Monto de aportación</source>
        <translation>Contribution amount</translation>
    </message>
    <message id="Eliminar Aportación">
        <source>Eliminar Aportación</source>
        <translation>Delete Contribution</translation>
    </message>
    <message id="¿Estás seguro de que deseas eliminar esta aportación de %@? Se recalculará el progreso de tu objetivo.">
        <source>¿Estás seguro de que deseas eliminar esta aportación de %@? Se recalculará el progreso de tu objetivo.</source>
        <translation>Are you sure you want to delete this contribution of %@? Your goal's progress will be recalculated.</translation>
    </message>
    <message id="No se pudo guardar la aportación. Inténtalo de nuevo.">
        <source>No se pudo guardar la aportación. Inténtalo de nuevo.</source>
        <translation>The contribution could not be saved. Please try again.</translation>
    </message>
    <message id="No se pudo eliminar la aportación. Inténtalo de nuevo.">
        <source>No se pudo eliminar la aportación. Inténtalo de nuevo.</source>
        <translation>The contribution could not be deleted. Please try again.</translation>
    </message>
    <message id="{count, plural, one {# aportación} other {# aportaciones}}">
        <source>{count, plural, one {# aportación} other {# aportaciones}}</source>
        <translation>{count, plural, one {# contribution} other {# contributions}}</translation>
    </message>
</context>
</TS>
