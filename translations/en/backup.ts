<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="¿Reemplazar «%1»?">
        <source>¿Reemplazar «%1»?</source>
        <translation>Replace “%1”?</translation>
    </message>
    <message id="Ya existe un archivo con ese nombre en la carpeta. Si lo reemplazas, se sobrescribirá su contenido.">
        <source>Ya existe un archivo con ese nombre en la carpeta. Si lo reemplazas, se sobrescribirá su contenido.</source>
        <translation>A file with that name already exists in the folder. Replacing it overwrites its contents.</translation>
    </message>
    <message id="Reemplazar">
        <source>Reemplazar</source>
        <translation>Replace</translation>
    </message>
    <message id="Acceso restringido">
        <source>Acceso restringido</source>
        <translation>Access restricted</translation>
    </message>
    <message id="Activo">
        <source>Activo</source>
        <translation>Active</translation>
    </message>
    <message id="Al confirmar la importación, los datos actuales de la aplicación serán reemplazados por los datos de este respaldo.">
        <source>Al confirmar la importación, los datos actuales de la aplicación serán reemplazados por los datos de este respaldo.</source>
        <translation>When you confirm the import, the app's current data will be replaced by the data in this backup.</translation>
    </message>
    <message id="Aviso Importante">
        <source>Aviso Importante</source>
        <translation>Important Notice</translation>
    </message>
    <message id="Borra tus cuentas, movimientos y demás datos.">
        <source>Borra tus cuentas, movimientos y demás datos.</source>
        <translation>Deletes your accounts, transactions and other data.</translation>
    </message>
    <message id="Borrar todo">
        <source>Borrar todo</source>
        <translation>Delete everything</translation>
    </message>
    <message id="Categorías">
        <source>Categorías</source>
        <translation>Categories</translation>
    </message>
    <message id="Conectado a iCloud">
        <source>Conectado a iCloud</source>
        <translation>Connected to iCloud</translation>
    </message>
    <message id="Configurando zona iCloud...">
        <source>Configurando zona iCloud...</source>
        <translation>Setting up iCloud zone...</translation>
    </message>
    <message id="Confirmar e Importar">
        <source>Confirmar e Importar</source>
        <translation>Confirm and Import</translation>
    </message>
    <message id="Copia de Seguridad Detectada">
        <source>Copia de Seguridad Detectada</source>
        <translation>Backup Detected</translation>
    </message>
    <message id="Cuentas Encontradas">
        <source>Cuentas Encontradas</source>
        <translation>Accounts Found</translation>
    </message>
    <message id="Cuentas">
        <source>Cuentas</source>
        <translation>Accounts</translation>
    </message>
    <message id="Datos borrados">
        <source>Datos borrados</source>
        <translation>Data deleted</translation>
    </message>
    <message id="Datos y respaldo">
        <source>Datos y respaldo</source>
        <translation>Data and backup</translation>
    </message>
    <message id="Descargando datos...">
        <source>Descargando datos...</source>
        <translation>Downloading data...</translation>
    </message>
    <message id="Día (Hoy)">
        <source>Día (Hoy)</source>
        <translation>Day (Today)</translation>
    </message>
    <message id="Elegir respaldo">
        <source>Elegir respaldo</source>
        <translation>Choose backup</translation>
    </message>
    <message id="Elige otra carpeta e inténtalo de nuevo.">
        <source>Elige otra carpeta e inténtalo de nuevo.</source>
        <translation>Choose another folder and try again.</translation>
    </message>
    <message id="Entiendo que solo quedarán los movimientos de ese periodo">
        <source>Entiendo que solo quedarán los movimientos de ese periodo</source>
        <translation>I understand that only that period's transactions will remain</translation>
    </message>
    <message id="Estado de iCloud desconocido">
        <source>Estado de iCloud desconocido</source>
        <translation>iCloud status unknown</translation>
    </message>
    <message id="Este respaldo solo contiene los movimientos de %@. Al restaurarlo se reemplazan todos tus datos y solo quedarán los movimientos de ese periodo.">
        <source>Este respaldo solo contiene los movimientos de %@. Al restaurarlo se reemplazan todos tus datos y solo quedarán los movimientos de ese periodo.</source>
        <translation>This backup only holds the transactions of %@. Restoring it replaces all your data and only that period's transactions will remain.</translation>
    </message>
    <message id="Exportar respaldo">
        <source>Exportar respaldo</source>
        <translation>Export backup</translation>
    </message>
    <message id="Fecha desconocida">
        <source>Fecha desconocida</source>
        <translation>Unknown date</translation>
    </message>
    <message id="Generado el %@">
        <source>Generado el %@</source>
        <translation>Generated on %@</translation>
    </message>
    <message id="Guarda una copia de todos tus datos en un archivo.">
        <source>Guarda una copia de todos tus datos en un archivo.</source>
        <translation>Saves a copy of all your data to a file.</translation>
    </message>
    <message id="Guardar respaldo">
        <source>Guardar respaldo</source>
        <translation>Save backup</translation>
    </message>
    <message id="Hace %d min">
        <source>Hace %d min</source>
        <translation>%d min ago</translation>
    </message>
    <message id="Hace un momento">
        <source>Hace un momento</source>
        <translation>A moment ago</translation>
    </message>
    <message id="Inicia sesión en iCloud en Ajustes">
        <source>Inicia sesión en iCloud en Ajustes</source>
        <translation>Sign in to iCloud in Settings</translation>
    </message>
    <message id="Inicializando...">
        <source>Inicializando...</source>
        <translation>Initializing...</translation>
    </message>
    <message id="Inténtalo de nuevo.">
        <source>Inténtalo de nuevo.</source>
        <translation>Please try again.</translation>
    </message>
    <message id="La app volvió a su estado inicial.">
        <source>La app volvió a su estado inicial.</source>
        <translation>The app is back to its initial state.</translation>
    </message>
    <message id="Listo">
        <source>Listo</source>
        <translation>Done</translation>
    </message>
    <message id="Al día">
        <source>Al día</source>
        <translation>Up to date</translation>
    </message>
    <message id="Mes (Este mes)">
        <source>Mes (Este mes)</source>
        <translation>Month (This month)</translation>
    </message>
    <message id="No es un respaldo">
        <source>No es un respaldo</source>
        <translation>Not a backup</translation>
    </message>
    <message id="No se pudo crear el respaldo">
        <source>No se pudo crear el respaldo</source>
        <translation>The backup could not be created</translation>
    </message>
    <message id="No se pudo guardar la copia">
        <source>No se pudo guardar la copia</source>
        <translation>The copy could not be saved</translation>
    </message>
    <message id="No se pudo restablecer">
        <source>No se pudo restablecer</source>
        <translation>The app could not be reset</translation>
    </message>
    <message id="No se pudo restaurar">
        <source>No se pudo restaurar</source>
        <translation>The backup could not be restored</translation>
    </message>
    <message id="Pendiente / Reintentando">
        <source>Pendiente / Reintentando</source>
        <translation>Pending / Retrying</translation>
    </message>
    <message id="Pendiente de conexión">
        <source>Pendiente de conexión</source>
        <translation>Waiting for connection</translation>
    </message>
    <message id="Pendiente">
        <source>Pendiente</source>
        <translation>Pending</translation>
    </message>
    <message id="Periodo">
        <source>Periodo</source>
        <translation>Period</translation>
    </message>
    <message id="Presupuestos">
        <source>Presupuestos</source>
        <translation>Budgets</translation>
    </message>
    <message id="Rango de Movimientos">
        <source>Rango de Movimientos</source>
        <translation>Transaction Range</translation>
    </message>
    <message id="Recurrentes">
        <source>Recurrentes</source>
        <translation>Recurring</translation>
    </message>
    <message id="Reemplaza tus datos con los de un archivo de respaldo.">
        <source>Reemplaza tus datos con los de un archivo de respaldo.</source>
        <translation>Replaces your data with a backup file's.</translation>
    </message>
    <message id="Respaldo guardado">
        <source>Respaldo guardado</source>
        <translation>Backup saved</translation>
    </message>
    <message id="Respaldo restaurado">
        <source>Respaldo restaurado</source>
        <translation>Backup restored</translation>
    </message>
    <message id="Restablecer la app">
        <source>Restablecer la app</source>
        <translation>Reset the app</translation>
    </message>
    <message id="Restaurando datos...">
        <source>Restaurando datos...</source>
        <translation>Restoring data...</translation>
    </message>
    <message id="Restaurar desde un respaldo">
        <source>Restaurar desde un respaldo</source>
        <translation>Restore from a backup</translation>
    </message>
    <message id="Resumen del Respaldo">
        <source>Resumen del Respaldo</source>
        <translation>Backup Summary</translation>
    </message>
    <message id="Se eliminarán tus cuentas, movimientos, categorías, objetivos, presupuestos y conversaciones. Esta acción no se puede deshacer.">
        <source>Se eliminarán tus cuentas, movimientos, categorías, objetivos, presupuestos y conversaciones. Esta acción no se puede deshacer.</source>
        <translation>Your accounts, transactions, categories, goals, budgets and conversations will be deleted. This cannot be undone.</translation>
    </message>
    <message id="Semana (Esta semana)">
        <source>Semana (Esta semana)</source>
        <translation>Week (This week)</translation>
    </message>
    <message id="Sin cuenta de iCloud">
        <source>Sin cuenta de iCloud</source>
        <translation>No iCloud account</translation>
    </message>
    <message id="Sincronizado">
        <source>Sincronizado</source>
        <translation>Synced</translation>
    </message>
    <message id="Sincronizando...">
        <source>Sincronizando...</source>
        <translation>Syncing...</translation>
    </message>
    <message id="Solo en este dispositivo">
        <source>Solo en este dispositivo</source>
        <translation>On this device only</translation>
    </message>
    <message id="Subiendo cambios a iCloud...">
        <source>Subiendo cambios a iCloud...</source>
        <translation>Uploading changes to iCloud...</translation>
    </message>
    <message id="Todo (Historial completo)">
        <source>Todo (Historial completo)</source>
        <translation>All (Full history)</translation>
    </message>
    <message id="Todos los archivos">
        <source>Todos los archivos</source>
        <translation>All files</translation>
    </message>
    <message id="Tus datos no se modificaron.">
        <source>Tus datos no se modificaron.</source>
        <translation>Your data was not changed.</translation>
    </message>
    <message id="Tus datos se reemplazaron con los del respaldo.">
        <source>Tus datos se reemplazaron con los del respaldo.</source>
        <translation>Your data was replaced with the backup's.</translation>
    </message>
    <message id="iCloud no disponible">
        <source>iCloud no disponible</source>
        <translation>iCloud not available</translation>
    </message>
    <message id="iCloud restringido">
        <source>iCloud restringido</source>
        <translation>iCloud restricted</translation>
    </message>
    <message id="iCloud temporalmente no disponible">
        <source>iCloud temporalmente no disponible</source>
        <translation>iCloud temporarily unavailable</translation>
    </message>
    <message id="un día">
        <source>un día</source>
        <translation>one day</translation>
    </message>
    <message id="un mes">
        <source>un mes</source>
        <translation>one month</translation>
    </message>
    <message id="una semana">
        <source>una semana</source>
        <translation>one week</translation>
    </message>
    <message id="¿Borrar todos los datos?">
        <source>¿Borrar todos los datos?</source>
        <translation>Delete all data?</translation>
    </message>
    <message id="Última sincronización: ">
        <source>Última sincronización: </source>
        <translation>Last sync: </translation>
    </message>
    <message id="Sueldo">
        <source>Sueldo</source>
        <translation>Salary</translation>
    </message>
    <message id="Alimentos">
        <source>Alimentos</source>
        <translation>Groceries</translation>
    </message>
    <message id="Transporte">
        <source>Transporte</source>
        <translation>Transport</translation>
    </message>
    <message id="Suscripciones">
        <source>Suscripciones</source>
        <translation>Subscriptions</translation>
    </message>
    <message id="Vivienda">
        <source>Vivienda</source>
        <translation>Housing</translation>
    </message>
    <message id="Servicios">
        <source>Servicios</source>
        <translation>Utilities</translation>
    </message>
    <message id="Salud y Bienestar">
        <source>Salud y Bienestar</source>
        <translation>Health and Wellness</translation>
    </message>
    <message id="No se pudo abrir el archivo">
        <source>No se pudo abrir el archivo</source>
        <translation>The file could not be opened</translation>
    </message>
    <message id="Revisa que el archivo exista y que tengas permiso para leerlo. Tus datos no se modificaron.">
        <source>Revisa que el archivo exista y que tengas permiso para leerlo. Tus datos no se modificaron.</source>
        <translation>Check that the file exists and that you may read it. Your data was not changed.</translation>
    </message>
    <message id="El archivo es más grande que cualquier respaldo de la app. Tus datos no se modificaron.">
        <source>El archivo es más grande que cualquier respaldo de la app. Tus datos no se modificaron.</source>
        <translation>The file is larger than any backup of the app. Your data was not changed.</translation>
    </message>
    <message id="Respaldo dañado">
        <source>Respaldo dañado</source>
        <translation>Damaged backup</translation>
    </message>
    <message id="El archivo es un respaldo de la app, pero está incompleto o tiene datos que no se pueden leer. Tus datos no se modificaron.">
        <source>El archivo es un respaldo de la app, pero está incompleto o tiene datos que no se pueden leer. Tus datos no se modificaron.</source>
        <translation>The file is a backup of the app, but it is incomplete or holds data that cannot be read. Your data was not changed.</translation>
    </message>
    <message id="El archivo elegido no es un respaldo de la app: elige un archivo .json creado con «Exportar respaldo». Tus datos no se modificaron.">
        <source>El archivo elegido no es un respaldo de la app: elige un archivo .json creado con «Exportar respaldo». Tus datos no se modificaron.</source>
        <translation>The chosen file is not a backup of the app: choose a .json file made with “Export backup”. Your data was not changed.</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="Abrir carpeta">
        <source>Abrir carpeta</source>
        <translation>Open folder</translation>
    </message>
    <message id="Presupuesto de %@">
        <source>Presupuesto de %@</source>
        <translation>Budget of %@</translation>
    </message>
    <message id="Este presupuesto no se restaurará porque su categoría no está en el respaldo: %@. Todo lo demás se restaurará.">
        <source>Este presupuesto no se restaurará porque su categoría no está en el respaldo: %@. Todo lo demás se restaurará.</source>
        <translation>This budget will not be restored because its category is not in the backup: %@. Everything else will be restored.</translation>
    </message>
    <message id="Estos presupuestos no se restaurarán porque su categoría no está en el respaldo: %@. Todo lo demás se restaurará.">
        <source>Estos presupuestos no se restaurarán porque su categoría no está en el respaldo: %@. Todo lo demás se restaurará.</source>
        <translation>These budgets will not be restored because their category is not in the backup: %@. Everything else will be restored.</translation>
    </message>
    <message id="No hay memoria suficiente">
        <source>No hay memoria suficiente</source>
        <translation>Not enough memory</translation>
    </message>
    <message id="No hay memoria suficiente para leer este respaldo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron.">
        <source>No hay memoria suficiente para leer este respaldo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron.</source>
        <translation>There is not enough memory to read this backup. Close other apps and try again. Your data was not changed.</translation>
    </message>
    <message id="No hay memoria suficiente para restaurar este respaldo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron.">
        <source>No hay memoria suficiente para restaurar este respaldo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron.</source>
        <translation>There is not enough memory to restore this backup. Close other apps and try again. Your data was not changed.</translation>
    </message>
    <message id="Datos restaurados">
        <source>Datos restaurados</source>
        <translation>Data restored</translation>
    </message>
    <message id="Se restauraron todas tus cuentas, movimientos y configuraciones, pero no hay memoria suficiente para mostrarlos todavía. Cierra otras aplicaciones; aparecerán en cuanto haya memoria.">
        <source>Se restauraron todas tus cuentas, movimientos y configuraciones, pero no hay memoria suficiente para mostrarlos todavía. Cierra otras aplicaciones; aparecerán en cuanto haya memoria.</source>
        <translation>All your accounts, movements and settings were restored, but there is not enough memory to show them yet. Close other apps; they will appear as soon as there is memory.</translation>
    </message>
    <message id="Respaldos y archivos de datos">
        <source>Respaldos y archivos de datos</source>
        <translation>Backups and data files</translation>
    </message>
    <message id="Error de respaldo">
        <source>Error de respaldo</source>
        <translation>Backup Error</translation>
    </message>
    <message id="No hay memoria suficiente para leer este archivo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron.">
        <source>No hay memoria suficiente para leer este archivo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron.</source>
        <translation>There is not enough memory to read this file. Close other apps and try again. Your data was not changed.</translation>
    </message>
    <message id="Datos restaurados con éxito">
        <source>Datos restaurados con éxito</source>
        <translation>Data restored successfully</translation>
    </message>
    <message id="Se han restaurado correctamente todas tus cuentas, movimientos y configuraciones.">
        <source>Se han restaurado correctamente todas tus cuentas, movimientos y configuraciones.</source>
        <translation>All your accounts, transactions and settings were restored successfully.</translation>
    </message>
    <message id="Error al restaurar los datos">
        <source>Error al restaurar los datos</source>
        <translation>Error restoring data</translation>
    </message>
    <message id="¡Importación Exitosa!">
        <source>¡Importación Exitosa!</source>
        <translation>Import Successful!</translation>
    </message>
    <message id="La aplicación se ha restablecido a su estado original con éxito.">
        <source>La aplicación se ha restablecido a su estado original con éxito.</source>
        <translation>The app was successfully reset to its original state.</translation>
    </message>
    <message id="Ocurrió un error al intentar restablecer los datos.">
        <source>Ocurrió un error al intentar restablecer los datos.</source>
        <translation>An error occurred while trying to reset the data.</translation>
    </message>
    <message id="iCloud y Sincronización">
        <source>iCloud y Sincronización</source>
        <translation>iCloud &amp; Sync</translation>
    </message>
    <message id="Tus movimientos, cuentas, presupuestos y objetivos se sincronizan de forma continua entre tus dispositivos vinculados a tu Apple ID. Si acabas de instalar la app en un segundo dispositivo, la sincronización inicial de iCloud puede tardar unos minutos en completarse automáticamente.">
        <source>Tus movimientos, cuentas, presupuestos y objetivos se sincronizan de forma continua entre tus dispositivos vinculados a tu Apple ID. Si acabas de instalar la app en un segundo dispositivo, la sincronización inicial de iCloud puede tardar unos minutos en completarse automáticamente.</source>
        <translation>Your transactions, accounts, budgets and goals sync continuously across the devices linked to your Apple ID. If you just installed the app on a second device, the first iCloud sync may take a few minutes to complete on its own.</translation>
    </message>
    <message id="Sincronizar con iCloud">
        <source>Sincronizar con iCloud</source>
        <translation>Sync with iCloud</translation>
    </message>
    <message id="Estado de iCloud">
        <source>Estado de iCloud</source>
        <translation>iCloud Status</translation>
    </message>
    <message id="Última sincronización">
        <source>Última sincronización</source>
        <translation>Last sync</translation>
    </message>
    <message id="Sincronizar ahora">
        <source>Sincronizar ahora</source>
        <translation>Sync Now</translation>
    </message>
    <message id="Respaldo y Archivos">
        <source>Respaldo y Archivos</source>
        <translation>Backup &amp; Files</translation>
    </message>
    <message id="Genera una copia completa de tus datos en formato seguro o restaura e importa transacciones desde archivos CSV, JSON o XML.">
        <source>Genera una copia completa de tus datos en formato seguro o restaura e importa transacciones desde archivos CSV, JSON o XML.</source>
        <translation>Create a complete copy of your data in a secure format, or restore and import transactions from CSV, JSON or XML files.</translation>
    </message>
    <message id="Generar Copia de Seguridad">
        <source>Generar Copia de Seguridad</source>
        <translation>Create Backup</translation>
    </message>
    <message id="Importar o Restaurar desde Archivo">
        <source>Importar o Restaurar desde Archivo</source>
        <translation>Import or Restore from File</translation>
    </message>
    <message id="Zona de Peligro">
        <source>Zona de Peligro</source>
        <translation>Danger Zone</translation>
    </message>
    <message id="Elimina todos los movimientos, cuentas, presupuestos, objetivos y conversaciones con IA, dejando la aplicación totalmente como nueva.">
        <source>Elimina todos los movimientos, cuentas, presupuestos, objetivos y conversaciones con IA, dejando la aplicación totalmente como nueva.</source>
        <translation>Deletes all transactions, accounts, budgets, goals and AI conversations, leaving the app completely like new.</translation>
    </message>
    <message id="Restablecer App de Fábrica">
        <source>Restablecer App de Fábrica</source>
        <translation>Factory Reset App</translation>
    </message>
    <message id="¿Restablecer aplicación?">
        <source>¿Restablecer aplicación?</source>
        <translation>Reset app?</translation>
    </message>
    <message id="Esta acción eliminará de forma permanente todas tus cuentas, transacciones, objetivos, presupuestos y conversaciones. Esta acción no se puede deshacer.">
        <source>Esta acción eliminará de forma permanente todas tus cuentas, transacciones, objetivos, presupuestos y conversaciones. Esta acción no se puede deshacer.</source>
        <translation>This will permanently delete all your accounts, transactions, goals, budgets and conversations. This action cannot be undone.</translation>
    </message>
    <message id="Sincronización">
        <source>Sincronización</source>
        <translation>Sync</translation>
    </message>
    <message id="Estado">
        <source>Estado</source>
        <translation>Status</translation>
    </message>
    <message id="Tus movimientos, cuentas, presupuestos y objetivos se guardan solo en este equipo. Para llevarlos a otro, genera una copia de seguridad y restáurala allí.">
        <source>Tus movimientos, cuentas, presupuestos y objetivos se guardan solo en este equipo. Para llevarlos a otro, genera una copia de seguridad y restáurala allí.</source>
        <translation>Your movements, accounts, budgets and goals are kept on this computer only. To take them to another one, make a backup and restore it there.</translation>
    </message>
    <message id="{count, plural, one {# movimiento se restaurará sin su cuenta o categoría, que no está en el respaldo.} other {# movimientos se restaurarán sin su cuenta o categoría, que no están en el respaldo.}}">
        <source>{count, plural, one {# movimiento se restaurará sin su cuenta o categoría, que no está en el respaldo.} other {# movimientos se restaurarán sin su cuenta o categoría, que no están en el respaldo.}}</source>
        <translation>{count, plural, one {# transaction will be restored without its account or category, which is not in the backup.} other {# transactions will be restored without their account or category, which are not in the backup.}}</translation>
    </message>
</context>
</TS>
