<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Nombre del Objetivo">
        <source>Nombre del Objetivo</source>
        <translation>Goal Name</translation>
    </message>
    <message id="Nombre del Gasto">
        <source>Nombre del Gasto</source>
        <translation>Expense Name</translation>
    </message>
    <message id="Descripción">
        <source>Descripción</source>
        <translation>Description</translation>
    </message>
    <message id="Monto">
        <source>Monto</source>
        <translation>Amount</translation>
    </message>
    <message id="Fecha">
        <source>Fecha</source>
        <translation>Date</translation>
    </message>
    <message id="Color">
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message id="Ícono">
        <source>Ícono</source>
        <translation>Icon</translation>
    </message>
    <message id="Tipo (Gasto/Ingreso)">
        <source>Tipo (Gasto/Ingreso)</source>
        <translation>Type (Expense/Income)</translation>
    </message>
    <message id="Nombre de la Categoría">
        <source>Nombre de la Categoría</source>
        <translation>Category Name</translation>
    </message>
    <message id="Cuenta de Origen">
        <source>Cuenta de Origen</source>
        <translation>Source Account</translation>
    </message>
    <message id="Nombre de la Cuenta">
        <source>Nombre de la Cuenta</source>
        <translation>Account Name</translation>
    </message>
    <message id="Cuenta">
        <source>Cuenta</source>
        <translation>Account</translation>
    </message>
    <message id="Cuenta de Destino">
        <source>Cuenta de Destino</source>
        <translation>Destination Account</translation>
    </message>
    <message id="Gasto Fijo">
        <source>Gasto Fijo</source>
        <translation>Fixed Expense</translation>
    </message>
    <message id="Plazos / Meses">
        <source>Plazos / Meses</source>
        <translation>Installments / Months</translation>
    </message>
    <message id="Tipo de Cuenta">
        <source>Tipo de Cuenta</source>
        <translation>Account Type</translation>
    </message>
    <message id="Saldo Inicial">
        <source>Saldo Inicial</source>
        <translation>Initial Balance</translation>
    </message>
    <message id="Límite de Crédito">
        <source>Límite de Crédito</source>
        <translation>Credit Limit</translation>
    </message>
    <message id="Día de Corte">
        <source>Día de Corte</source>
        <translation>Statement Day</translation>
    </message>
    <message id="Día de Pago">
        <source>Día de Pago</source>
        <translation>Payment Day</translation>
    </message>
    <message id="Tipo de Categoría">
        <source>Tipo de Categoría</source>
        <translation>Category Type</translation>
    </message>
    <message id="Monto Objetivo">
        <source>Monto Objetivo</source>
        <translation>Target Amount</translation>
    </message>
    <message id="Monto Actual">
        <source>Monto Actual</source>
        <translation>Current Amount</translation>
    </message>
    <message id="Fecha Límite">
        <source>Fecha Límite</source>
        <translation>Deadline</translation>
    </message>
    <message id="Límite Mensual">
        <source>Límite Mensual</source>
        <translation>Monthly Limit</translation>
    </message>
    <message id="Monto Estimado Mensual">
        <source>Monto Estimado Mensual</source>
        <translation>Estimated Monthly Amount</translation>
    </message>
    <message id="Cargo (Salida)">
        <source>Cargo (Salida)</source>
        <translation>Debit (Money Out)</translation>
    </message>
    <message id="Abono (Entrada)">
        <source>Abono (Entrada)</source>
        <translation>Credit (Money In)</translation>
    </message>
    <message id="Ej. MXN, USD, EUR">
        <source>Ej. MXN, USD, EUR</source>
        <translation>E.g. MXN, USD, EUR</translation>
    </message>
    <message id="Saldo con el que inicia la cuenta">
        <source>Saldo con el que inicia la cuenta</source>
        <translation>Balance the account starts with</translation>
    </message>
    <message id="Límite disponible para tarjeta de crédito">
        <source>Límite disponible para tarjeta de crédito</source>
        <translation>Available limit for a credit card</translation>
    </message>
    <message id="Día del mes (1-31)">
        <source>Día del mes (1-31)</source>
        <translation>Day of the month (1-31)</translation>
    </message>
    <message id="Día límite de pago (1-31)">
        <source>Día límite de pago (1-31)</source>
        <translation>Payment due day (1-31)</translation>
    </message>
    <message id="Meta de ahorro total">
        <source>Meta de ahorro total</source>
        <translation>Total savings goal</translation>
    </message>
    <message id="Monto que ya llevas ahorrado">
        <source>Monto que ya llevas ahorrado</source>
        <translation>Amount you have already saved</translation>
    </message>
    <message id="Fecha para cumplir el objetivo">
        <source>Fecha para cumplir el objetivo</source>
        <translation>Date to reach the goal</translation>
    </message>
    <message id="Presupuesto máximo asignado al mes">
        <source>Presupuesto máximo asignado al mes</source>
        <translation>Maximum budget for the month</translation>
    </message>
    <message id="No se pudieron leer tus datos guardados. No se importó nada.">
        <source>No se pudieron leer tus datos guardados. No se importó nada.</source>
        <translation>Your saved data could not be read. Nothing was imported.</translation>
    </message>
    <message id="No se pudieron guardar los datos importados. No se importó nada.">
        <source>No se pudieron guardar los datos importados. No se importó nada.</source>
        <translation>The imported data could not be saved. Nothing was imported.</translation>
    </message>
    <message id="No se pudo leer el archivo seleccionado.">
        <source>No se pudo leer el archivo seleccionado.</source>
        <translation>The selected file could not be read.</translation>
    </message>
    <message id="Seleccionar columna...">
        <source>Seleccionar columna...</source>
        <translation>Select column...</translation>
    </message>
    <message id="Sin asignar">
        <source>Sin asignar</source>
        <translation>Unassigned</translation>
    </message>
    <message id="Faltan %lld">
        <source>Faltan %lld</source>
        <translation>%lld missing</translation>
    </message>
    <message id="Vista Previa (%@)">
        <source>Vista Previa (%@)</source>
        <translation>Preview (%@)</translation>
    </message>
    <message id="registros">
        <source>registros</source>
        <translation>records</translation>
    </message>
    <message id="columnas">
        <source>columnas</source>
        <translation>columns</translation>
    </message>
    <message id="Faltan campos requeridos en %@">
        <source>Faltan campos requeridos en %@</source>
        <translation>Missing required fields: %@</translation>
    </message>
    <message id="Deseleccionar todos">
        <source>Deseleccionar todos</source>
        <translation>Deselect All</translation>
    </message>
    <message id="Seleccionar todos">
        <source>Seleccionar todos</source>
        <translation>Select All</translation>
    </message>
    <message id="Duplicado">
        <source>Duplicado</source>
        <translation>Duplicate</translation>
    </message>
    <message id="Posible duplicado">
        <source>Posible duplicado</source>
        <translation>Possible duplicate</translation>
    </message>
    <message id="No se encontraron registros válidos para importar.">
        <source>No se encontraron registros válidos para importar.</source>
        <translation>No valid records were found to import.</translation>
    </message>
    <message id="No se pudieron validar los registros:&#10;">
        <source>No se pudieron validar los registros:&#10;</source>
        <translation>The records could not be validated:&#10;</translation>
    </message>
    <message id="Fila %lld: %@">
        <source>Fila %lld: %@</source>
        <translation>Row %lld: %@</translation>
    </message>
    <message id="Nada nuevo que importar">
        <source>Nada nuevo que importar</source>
        <translation>Nothing new to import</translation>
    </message>
    <message id="No hay memoria suficiente para guardar los datos importados. Cierra otras aplicaciones e inténtalo de nuevo. No se importó nada.">
        <source>No hay memoria suficiente para guardar los datos importados. Cierra otras aplicaciones e inténtalo de nuevo. No se importó nada.</source>
        <translation>There is not enough memory to save the imported data. Close other apps and try again. Nothing was imported.</translation>
    </message>
    <message id="ya está en %1 como %2">
        <source>ya está en %1 como %2</source>
        <translation>already in %1 as %2</translation>
    </message>
    <message id="ya está registrado como %1">
        <source>ya está registrado como %1</source>
        <translation>already recorded as %1</translation>
    </message>
    <message id="ingreso">
        <source>ingreso</source>
        <translation>income</translation>
    </message>
    <message id="gasto">
        <source>gasto</source>
        <translation>expense</translation>
    </message>
    <message id="transferencia">
        <source>transferencia</source>
        <translation>transfer</translation>
    </message>
    <message id="No se necesita">
        <source>No se necesita</source>
        <translation>Not needed</translation>
    </message>
    <message id="Lo dan las columnas de cargo y abono.">
        <source>Lo dan las columnas de cargo y abono.</source>
        <translation>The charge and deposit columns give it.</translation>
    </message>
    <message id="Vista Previa de Datos">
        <source>Vista Previa de Datos</source>
        <translation>Data Preview</translation>
    </message>
    <message id="Asigna al menos un campo para ver la vista previa">
        <source>Asigna al menos un campo para ver la vista previa</source>
        <translation>Assign at least one field to see the preview</translation>
    </message>
    <message id="Revisar y Mapear Campos">
        <source>Revisar y Mapear Campos</source>
        <translation>Review and Map Fields</translation>
    </message>
    <message id="Incluir en la importación">
        <source>Incluir en la importación</source>
        <translation>Include in import</translation>
    </message>
    <message id="No seleccionado para importar">
        <source>No seleccionado para importar</source>
        <translation>Not selected for import</translation>
    </message>
    <message id="Formato de las fechas">
        <source>Formato de las fechas</source>
        <translation>Date format</translation>
    </message>
    <message id="Los montos positivos son cargos">
        <source>Los montos positivos son cargos</source>
        <translation>Positive amounts are charges</translation>
    </message>
    <message id="Campos Obligatorios">
        <source>Campos Obligatorios</source>
        <translation>Required Fields</translation>
    </message>
    <message id="Todos los campos obligatorios están asignados.">
        <source>Todos los campos obligatorios están asignados.</source>
        <translation>All required fields are assigned.</translation>
    </message>
    <message id="Asigna estos campos para poder importar los datos de esta categoría.">
        <source>Asigna estos campos para poder importar los datos de esta categoría.</source>
        <translation>Assign these fields to import this type of data.</translation>
    </message>
    <message id="Campos Opcionales">
        <source>Campos Opcionales</source>
        <translation>Optional Fields</translation>
    </message>
    <message id="Estos campos son opcionales. Si no los asignas, se usarán valores predeterminados o vacíos.">
        <source>Estos campos son opcionales. Si no los asignas, se usarán valores predeterminados o vacíos.</source>
        <translation>These fields are optional. If you leave them unassigned, default or empty values will be used.</translation>
    </message>
    <message id="Importando...">
        <source>Importando...</source>
        <translation>Importing...</translation>
    </message>
    <message id="Datos Encontrados">
        <source>Datos Encontrados</source>
        <translation>Data Found</translation>
    </message>
    <message id="Revisar">
        <source>Revisar</source>
        <translation>Review</translation>
    </message>
    <message id="Selecciona los tipos de datos que deseas importar a la aplicación.">
        <source>Selecciona los tipos de datos que deseas importar a la aplicación.</source>
        <translation>Select the types of data you want to import into the app.</translation>
    </message>
    <message id="Error al importar">
        <source>Error al importar</source>
        <translation>Import Error</translation>
    </message>
    <message id="Requerido">
        <source>Requerido</source>
        <translation>Required</translation>
    </message>
    <message id="Revisar Importación">
        <source>Revisar Importación</source>
        <translation>Review Import</translation>
    </message>
    <message id="Total de registros:">
        <source>Total de registros:</source>
        <translation>Total records:</translation>
    </message>
    <message id="Seleccionados:">
        <source>Seleccionados:</source>
        <translation>Selected:</translation>
    </message>
    <message id="Advertencias:">
        <source>Advertencias:</source>
        <translation>Warnings:</translation>
    </message>
    <message id="Importando transacciones...">
        <source>Importando transacciones...</source>
        <translation>Importing transactions...</translation>
    </message>
    <message id="Cuenta de los movimientos">
        <source>Cuenta de los movimientos</source>
        <translation>Account for the movements</translation>
    </message>
    <message id="Crear cuenta">
        <source>Crear cuenta</source>
        <translation>Create account</translation>
    </message>
    <message id="Nombre de la cuenta">
        <source>Nombre de la cuenta</source>
        <translation>Account name</translation>
    </message>
    <message id="Débito">
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message id="Tarjeta de Crédito">
        <source>Tarjeta de Crédito</source>
        <translation>Credit Card</translation>
    </message>
    <message id="Cargos">
        <source>Cargos</source>
        <translation>Charges</translation>
    </message>
    <message id="¿Los montos positivos de este archivo son cargos o abonos?">
        <source>¿Los montos positivos de este archivo son cargos o abonos?</source>
        <translation>Are this file's positive amounts charges or deposits?</translation>
    </message>
    <message id="Elige una cuenta">
        <source>Elige una cuenta</source>
        <translation>Choose an account</translation>
    </message>
    <message id="Cuenta Importada">
        <source>Cuenta Importada</source>
        <translation>Imported Account</translation>
    </message>
    <message id="Duplicado Exacto (ya existe)">
        <source>Duplicado Exacto (ya existe)</source>
        <translation>Exact Duplicate (already exists)</translation>
    </message>
    <message id="Posible Duplicado">
        <source>Posible Duplicado</source>
        <translation>Possible Duplicate</translation>
    </message>
    <message id="Vista previa (máx. 100 filas)">
        <source>Vista previa (máx. 100 filas)</source>
        <translation>Preview (max. 100 rows)</translation>
    </message>
    <message id="No hay tipo de cambio de %1 a %2 para hoy: desmarca esos movimientos o elige otra cuenta.">
        <source>No hay tipo de cambio de %1 a %2 para hoy: desmarca esos movimientos o elige otra cuenta.</source>
        <translation>There is no exchange rate from %1 to %2 today: untick those transactions or choose another account.</translation>
    </message>
    <message id="Los montos en %1 se convierten a %2 con tasa aproximada: no hay tipo de cambio del día de cada movimiento.">
        <source>Los montos en %1 se convierten a %2 con tasa aproximada: no hay tipo de cambio del día de cada movimiento.</source>
        <translation>Amounts in %1 are converted to %2 at an approximate rate: there is no exchange rate for each transaction's day.</translation>
    </message>
    <message id="Este archivo tiene movimientos en %1: se guardarán convertidos a %2, la moneda de la cuenta.">
        <source>Este archivo tiene movimientos en %1: se guardarán convertidos a %2, la moneda de la cuenta.</source>
        <translation>This file has transactions in %1: they will be stored converted to %2, the account's currency.</translation>
    </message>
    <message id="{count, plural, one {Se importó # registro correctamente.} other {Se importaron # registros en total correctamente.}}">
        <source>{count, plural, one {Se importó # registro correctamente.} other {Se importaron # registros en total correctamente.}}</source>
        <translation>{count, plural, one {Successfully imported # record.} other {Successfully imported # records in total.}}</translation>
    </message>
    <message id="{count, plural, one {Se importó # movimiento correctamente.} other {Se importaron # movimientos correctamente.}}">
        <source>{count, plural, one {Se importó # movimiento correctamente.} other {Se importaron # movimientos correctamente.}}</source>
        <translation>{count, plural, one {Successfully imported # transaction.} other {Successfully imported # transactions.}}</translation>
    </message>
    <message id="{count, plural, one {Se importó # cuenta correctamente.} other {Se importaron # cuentas correctamente.}}">
        <source>{count, plural, one {Se importó # cuenta correctamente.} other {Se importaron # cuentas correctamente.}}</source>
        <translation>{count, plural, one {Successfully imported # account.} other {Successfully imported # accounts.}}</translation>
    </message>
    <message id="{count, plural, one {Se importó # categoría correctamente.} other {Se importaron # categorías correctamente.}}">
        <source>{count, plural, one {Se importó # categoría correctamente.} other {Se importaron # categorías correctamente.}}</source>
        <translation>{count, plural, one {Successfully imported # category.} other {Successfully imported # categories.}}</translation>
    </message>
    <message id="{count, plural, one {Se importó # objetivo correctamente.} other {Se importaron # objetivos correctamente.}}">
        <source>{count, plural, one {Se importó # objetivo correctamente.} other {Se importaron # objetivos correctamente.}}</source>
        <translation>{count, plural, one {Successfully imported # goal.} other {Successfully imported # goals.}}</translation>
    </message>
    <message id="{count, plural, one {Se importó # presupuesto correctamente.} other {Se importaron # presupuestos correctamente.}}">
        <source>{count, plural, one {Se importó # presupuesto correctamente.} other {Se importaron # presupuestos correctamente.}}</source>
        <translation>{count, plural, one {Successfully imported # budget.} other {Successfully imported # budgets.}}</translation>
    </message>
    <message id="{count, plural, one {Se importó # gasto variable correctamente.} other {Se importaron # gastos variables correctamente.}}">
        <source>{count, plural, one {Se importó # gasto variable correctamente.} other {Se importaron # gastos variables correctamente.}}</source>
        <translation>{count, plural, one {Successfully imported # variable expense.} other {Successfully imported # variable expenses.}}</translation>
    </message>
    <message id="{count, plural, one {El movimiento ya estaba registrado.} other {Los # movimientos ya estaban registrados.}}">
        <source>{count, plural, one {El movimiento ya estaba registrado.} other {Los # movimientos ya estaban registrados.}}</source>
        <translation>{count, plural, one {The transaction was already recorded.} other {The # transactions were already recorded.}}</translation>
    </message>
    <message id="{count, plural, one {El registro ya estaba guardado.} other {Los # registros ya estaban guardados.}}">
        <source>{count, plural, one {El registro ya estaba guardado.} other {Los # registros ya estaban guardados.}}</source>
        <translation>{count, plural, one {The record was already saved.} other {The # records were already saved.}}</translation>
    </message>
    <message id="{count, plural, one {Se omitió # fila:} other {Se omitieron # filas:}}">
        <source>{count, plural, one {Se omitió # fila:} other {Se omitieron # filas:}}</source>
        <translation>{count, plural, one {# row was skipped:} other {# rows were skipped:}}</translation>
    </message>
    <message id="{count, plural, one {# registro ya estaba guardado y no se repitió.} other {# registros ya estaban guardados y no se repitieron.}}">
        <source>{count, plural, one {# registro ya estaba guardado y no se repitió.} other {# registros ya estaban guardados y no se repitieron.}}</source>
        <translation>{count, plural, one {# record was already saved and was not added again.} other {# records were already saved and were not added again.}}</translation>
    </message>
    <message id="{count, plural, one {Se importó # registro: %@.} other {Se importaron # registros: %@.}}">
        <source>{count, plural, one {Se importó # registro: %@.} other {Se importaron # registros: %@.}}</source>
        <translation>{count, plural, one {# record imported: %@.} other {# records imported: %@.}}</translation>
    </message>
    <message id="{count, plural, one {# registro detectado} other {# registros detectados}}">
        <source>{count, plural, one {# registro detectado} other {# registros detectados}}</source>
        <translation>{count, plural, one {# record detected} other {# records detected}}</translation>
    </message>
    <message id="{count, plural, one {%@ de # fila} other {%@ de # filas}}">
        <source>{count, plural, one {%@ de # fila} other {%@ de # filas}}</source>
        <translation>{count, plural, one {%@ of # row} other {%@ of # rows}}</translation>
    </message>
    <message id="¿En qué moneda están los montos con «%1»?">
        <source>¿En qué moneda están los montos con «%1»?</source>
        <translation>Which currency are the amounts with “%1” in?</translation>
    </message>
    <message id="La columna de montos dice %1, pero los montos llevan «%2». ¿En qué moneda están?">
        <source>La columna de montos dice %1, pero los montos llevan «%2». ¿En qué moneda están?</source>
        <translation>The amount column says %1, but the amounts carry “%2”. Which currency are they in?</translation>
    </message>
    <message id="Elige la moneda">
        <source>Elige la moneda</source>
        <translation>Choose the currency</translation>
    </message>
</context>
</TS>
