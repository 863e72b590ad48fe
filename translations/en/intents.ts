<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Balance Previsto">
        <source>Balance Previsto</source>
        <translation>Projected Balance</translation>
    </message>
    <message id="El monto debe ser mayor que 0 y como máximo 1,000,000,000,000.">
        <source>El monto debe ser mayor que 0 y como máximo 1,000,000,000,000.</source>
        <translation>The amount must be greater than 0 and at most 1,000,000,000,000.</translation>
    </message>
    <message id="Esa cuenta no existe. Elige una de tus cuentas.">
        <source>Esa cuenta no existe. Elige una de tus cuentas.</source>
        <translation>That account does not exist. Choose one of your accounts.</translation>
    </message>
    <message id="Falta el monto del movimiento.">
        <source>Falta el monto del movimiento.</source>
        <translation>The transaction's amount is missing.</translation>
    </message>
    <message id="Falta el título del movimiento.">
        <source>Falta el título del movimiento.</source>
        <translation>The transaction's title is missing.</translation>
    </message>
    <message id="«%@» debe ser un número, como 12.5.">
        <source>«%@» debe ser un número, como 12.5.</source>
        <translation>“%@” must be a number such as 12.5.</translation>
    </message>
    <message id="Falta el valor de «%@».">
        <source>Falta el valor de «%@».</source>
        <translation>The value of “%@” is missing.</translation>
    </message>
    <message id="La base contable debe ser «cash» o «accrual».">
        <source>La base contable debe ser «cash» o «accrual».</source>
        <translation>The accounting basis must be “cash” or “accrual”.</translation>
    </message>
    <message id="La fecha debe estar entre 1900 y 2200.">
        <source>La fecha debe estar entre 1900 y 2200.</source>
        <translation>The date must be between 1900 and 2200.</translation>
    </message>
    <message id="Listo. Registré un %@ de %@ para %@.">
        <source>Listo. Registré un %@ de %@ para %@.</source>
        <translation>Done. I recorded a %@ of %@ for %@.</translation>
    </message>
    <message id="Confírmalo en ${applicationName} para elegir cuenta y categoría.">
        <source>Confírmalo en ${applicationName} para elegir cuenta y categoría.</source>
        <translation>Confirm it in ${applicationName} to choose the account and category.</translation>
    </message>
    <message id="Confírmalo en ${applicationName} para elegir la cuenta.">
        <source>Confírmalo en ${applicationName} para elegir la cuenta.</source>
        <translation>Confirm it in ${applicationName} to choose the account.</translation>
    </message>
    <message id="Confírmalo en ${applicationName} para elegir la categoría.">
        <source>Confírmalo en ${applicationName} para elegir la categoría.</source>
        <translation>Confirm it in ${applicationName} to choose the category.</translation>
    </message>
    <message id="El título estaba vacío: lo registré como «Movimiento».">
        <source>El título estaba vacío: lo registré como «Movimiento».</source>
        <translation>The title was empty: I recorded it as “Movimiento”.</translation>
    </message>
    <message id="Los plazos deben ser como máximo %d.">
        <source>Los plazos deben ser como máximo %d.</source>
        <translation>Instalments must be %d at most.</translation>
    </message>
    <message id="No se pudo abrir la app.">
        <source>No se pudo abrir la app.</source>
        <translation>The app could not be opened.</translation>
    </message>
    <message id="No se pudo registrar el movimiento. Inténtalo de nuevo.">
        <source>No se pudo registrar el movimiento. Inténtalo de nuevo.</source>
        <translation>The transaction could not be recorded. Try again.</translation>
    </message>
    <message id="Título">
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message id="Finanzas">
        <source>Finanzas</source>
        <translation>Finances</translation>
    </message>
    <message id="Objetivo">
        <source>Objetivo</source>
        <translation>Goal</translation>
    </message>
    <message id="Meta">
        <source>Meta</source>
        <translation>Target</translation>
    </message>
    <message id="Ahorro">
        <source>Ahorro</source>
        <translation>Savings</translation>
    </message>
    <message id="completo">
        <source>completo</source>
        <translation>in full</translation>
    </message>
    <message id="del día de hoy">
        <source>del día de hoy</source>
        <translation>for today</translation>
    </message>
    <message id="de esta semana">
        <source>de esta semana</source>
        <translation>for this week</translation>
    </message>
    <message id="de este mes">
        <source>de este mes</source>
        <translation>for this month</translation>
    </message>
    <message id="No se pudo generar el archivo de copia de seguridad.">
        <source>No se pudo generar el archivo de copia de seguridad.</source>
        <translation>The backup file could not be created.</translation>
    </message>
    <message id="Quité de «%@» los caracteres que cambian la dirección del texto.">
        <source>Quité de «%@» los caracteres que cambian la dirección del texto.</source>
        <translation>I removed the characters that change the text&apos;s direction from «%@».</translation>
    </message>
    <message id="El parámetro «%@» se dio más de una vez; escríbelo una sola vez.">
        <source>El parámetro «%@» se dio más de una vez; escríbelo una sola vez.</source>
        <translation>The parameter “%@” was given more than once; write it only once.</translation>
    </message>
    <message id="El nombre del archivo no puede empezar con un punto ni llevar barras o caracteres de control, y tiene como máximo 100 caracteres: no exporté nada.">
        <source>El nombre del archivo no puede empezar con un punto ni llevar barras o caracteres de control, y tiene como máximo 100 caracteres: no exporté nada.</source>
        <translation>The file name cannot start with a dot or hold slashes or control characters, and has at most 100 characters: nothing was exported.</translation>
    </message>
    <message id="No encontré la cuenta%@: lo registré en «%@» para que lo revises.">
        <source>No encontré la cuenta%@: lo registré en «%@» para que lo revises.</source>
        <translation>I did not find the account%@: I recorded it in «%@» for you to review.</translation>
    </message>
    <message id="No encontré la cuenta%@: lo dejé sin cuenta para que lo revises.">
        <source>No encontré la cuenta%@: lo dejé sin cuenta para que lo revises.</source>
        <translation>I did not find the account%@: I left it without an account for you to review.</translation>
    </message>
    <message id="No encontré la categoría%@: lo dejé sin categoría para que lo revises.">
        <source>No encontré la categoría%@: lo dejé sin categoría para que lo revises.</source>
        <translation>I did not find the category%@: I left it without a category for you to review.</translation>
    </message>
    <message id="Nombre del archivo">
        <source>Nombre del archivo</source>
        <translation>File name</translation>
    </message>
    <message id="¡corta hoy!">
        <source>¡corta hoy!</source>
        <translation>it closes today!</translation>
    </message>
    <message id="corta mañana">
        <source>corta mañana</source>
        <translation>it closes tomorrow</translation>
    </message>
    <message id="faltan %d días">
        <source>faltan %d días</source>
        <translation>%d days to go</translation>
    </message>
    <message id="No se encontró la tarjeta de crédito solicitada.">
        <source>No se encontró la tarjeta de crédito solicitada.</source>
        <translation>The requested credit card was not found.</translation>
    </message>
    <message id="No se encontró el presupuesto solicitado.">
        <source>No se encontró el presupuesto solicitado.</source>
        <translation>The requested budget was not found.</translation>
    </message>
    <message id="No se encontró el objetivo de ahorro solicitado.">
        <source>No se encontró el objetivo de ahorro solicitado.</source>
        <translation>The requested savings goal was not found.</translation>
    </message>
    <message id="No se encontró el gasto recurrente solicitado.">
        <source>No se encontró el gasto recurrente solicitado.</source>
        <translation>The requested recurring expense was not found.</translation>
    </message>
    <message id="Los nombres registrados son: %@.">
        <source>Los nombres registrados son: %@.</source>
        <translation>The names on record are: %@.</translation>
    </message>
    <message id="Liquidada">
        <source>Liquidada</source>
        <translation>Paid off</translation>
    </message>
    <message id="Por Pagar">
        <source>Por Pagar</source>
        <translation>Due</translation>
    </message>
    <message id="Total: ">
        <source>Total: </source>
        <translation>Total: </translation>
    </message>
    <message id="¡Corte hoy!">
        <source>¡Corte hoy!</source>
        <translation>Closes today!</translation>
    </message>
    <message id="Corta mañana">
        <source>Corta mañana</source>
        <translation>Closes tomorrow</translation>
    </message>
    <message id="Faltan %d días">
        <source>Faltan %d días</source>
        <translation>%d days left</translation>
    </message>
    <message id="Corta cada día %d del mes">
        <source>Corta cada día %d del mes</source>
        <translation>Closes on day %d of every month</translation>
    </message>
    <message id="%d%% usado">
        <source>%d%% usado</source>
        <translation>%d%% used</translation>
    </message>
    <message id="Dinero Disponible">
        <source>Dinero Disponible</source>
        <translation>Available Cash</translation>
    </message>
    <message id="Inmediato">
        <source>Inmediato</source>
        <translation>Immediate</translation>
    </message>
    <message id="Suma de efectivo, cuentas de débito y cuentas digitales.">
        <source>Suma de efectivo, cuentas de débito y cuentas digitales.</source>
        <translation>Cash, debit and digital accounts together.</translation>
    </message>
    <message id="Próxima fecha de corte">
        <source>Próxima fecha de corte</source>
        <translation>Next statement date</translation>
    </message>
    <message id="Línea de crédito total">
        <source>Línea de crédito total</source>
        <translation>Total credit line</translation>
    </message>
    <message id="Utilizado">
        <source>Utilizado</source>
        <translation>Used</translation>
    </message>
    <message id="Patrimonio">
        <source>Patrimonio</source>
        <translation>Net worth</translation>
    </message>
    <message id="Activos">
        <source>Activos</source>
        <translation>Assets</translation>
    </message>
    <message id="Deudas">
        <source>Deudas</source>
        <translation>Debts</translation>
    </message>
    <message id="Ahora mismo tienes %@ disponibles en efectivo, débito y cuentas digitales.">
        <source>Ahora mismo tienes %@ disponibles en efectivo, débito y cuentas digitales.</source>
        <translation>Right now you have %@ available in cash, debit and digital accounts.</translation>
    </message>
    <message id="Tu balance actual es de %@: tienes %@ en activos y %@ en pasivos.">
        <source>Tu balance actual es de %@: tienes %@ en activos y %@ en pasivos.</source>
        <translation>Your current balance is %@: you have %@ in assets and %@ in liabilities.</translation>
    </message>
    <message id="¡Buenas noticias! Tu tarjeta %@ no tiene pago pendiente este periodo.">
        <source>¡Buenas noticias! Tu tarjeta %@ no tiene pago pendiente este periodo.</source>
        <translation>Good news! Your card %@ has no payment due this period.</translation>
    </message>
    <message id="Debes pagar %@ de tu tarjeta %@ para no generar intereses.">
        <source>Debes pagar %@ de tu tarjeta %@ para no generar intereses.</source>
        <translation>Pay %@ on your card %@ to avoid interest.</translation>
    </message>
    <message id="Debes pagar %@ de tu tarjeta %@ antes del día %d para no generar intereses.">
        <source>Debes pagar %@ de tu tarjeta %@ antes del día %d para no generar intereses.</source>
        <translation>Pay %@ on your card %@ by day %d to avoid interest.</translation>
    </message>
    <message id="Tu tarjeta %@ no tiene un día de corte configurado.">
        <source>Tu tarjeta %@ no tiene un día de corte configurado.</source>
        <translation>Your card %@ has no statement day set.</translation>
    </message>
    <message id="Tu tarjeta %@ corta el %@ (cada día %d): %@.">
        <source>Tu tarjeta %@ corta el %@ (cada día %d): %@.</source>
        <translation>Your card %@ closes on %@ (every day %d): %@.</translation>
    </message>
    <message id="Tu tarjeta %@ tiene un límite de %@ y todavía tienes %@ disponibles para gastar.">
        <source>Tu tarjeta %@ tiene un límite de %@ y todavía tienes %@ disponibles para gastar.</source>
        <translation>Your card %@ has a limit of %@ and you still have %@ available to spend.</translation>
    </message>
    <message id="Te quedan %@ de tu presupuesto de %@ este mes (llevas %@ de %@).">
        <source>Te quedan %@ de tu presupuesto de %@ este mes (llevas %@ de %@).</source>
        <translation>You have %@ left of your %@ budget this month (%@ of %@ spent).</translation>
    </message>
    <message id="Te pasaste %@ de tu presupuesto de %@ este mes (gastaste %@ de %@).">
        <source>Te pasaste %@ de tu presupuesto de %@ este mes (gastaste %@ de %@).</source>
        <translation>You went %@ over your %@ budget this month (%@ of %@ spent).</translation>
    </message>
    <message id="Te faltan %@ para tu objetivo %@. Llevas el %d%% (%@ de %@), ¡sigue así!">
        <source>Te faltan %@ para tu objetivo %@. Llevas el %d%% (%@ de %@), ¡sigue así!</source>
        <translation>You need %@ more for your goal %@. You are at %d%% (%@ of %@), keep going!</translation>
    </message>
    <message id="¡Lo lograste! Completaste tu objetivo %@ con %@ ahorrados.">
        <source>¡Lo lograste! Completaste tu objetivo %@ con %@ ahorrados.</source>
        <translation>You did it! You completed your goal %@ with %@ saved.</translation>
    </message>
    <message id="Respaldo %@ exportado exitosamente como %@.">
        <source>Respaldo %@ exportado exitosamente como %@.</source>
        <translation>Backup %@ exported successfully as %@.</translation>
    </message>
    <message id="Presupuesto: %@">
        <source>Presupuesto: %@</source>
        <translation>Budget: %@</translation>
    </message>
    <message id="Excedido">
        <source>Excedido</source>
        <translation>Over Budget</translation>
    </message>
    <message id="En Meta">
        <source>En Meta</source>
        <translation>On Track</translation>
    </message>
    <message id="Monto excedido">
        <source>Monto excedido</source>
        <translation>Amount over</translation>
    </message>
    <message id="Disponible para gastar">
        <source>Disponible para gastar</source>
        <translation>Available to spend</translation>
    </message>
    <message id="Gastado: %@">
        <source>Gastado: %@</source>
        <translation>Spent: %@</translation>
    </message>
    <message id="%d%%">
        <source>%d%%</source>
        <translation>%d%%</translation>
    </message>
    <message id="¡Meta alcanzada!">
        <source>¡Meta alcanzada!</source>
        <translation>Goal reached!</translation>
    </message>
    <message id="Falta para tu objetivo">
        <source>Falta para tu objetivo</source>
        <translation>Left to reach your goal</translation>
    </message>
    <message id="Meta: %@">
        <source>Meta: %@</source>
        <translation>Target: %@</translation>
    </message>
    <message id="%@ / mes">
        <source>%@ / mes</source>
        <translation>%@ / month</translation>
    </message>
    <message id="Próximo vencimiento: %@">
        <source>Próximo vencimiento: %@</source>
        <translation>Next due date: %@</translation>
    </message>
    <message id="Cobrado a: %@">
        <source>Cobrado a: %@</source>
        <translation>Charged to: %@</translation>
    </message>
    <message id="Costo mensual aproximado">
        <source>Costo mensual aproximado</source>
        <translation>Approximate monthly cost</translation>
    </message>
    <message id="«%@» nombra a varios: %@. Escribe el nombre completo.">
        <source>«%@» nombra a varios: %@. Escribe el nombre completo.</source>
        <translation>“%@” names several: %@. Write the full name.</translation>
    </message>
    <message id="Tu pago de %@ de la tarjeta %@ está atrasado: venció el %@. Págalo cuanto antes para limitar los intereses.">
        <source>Tu pago de %@ de la tarjeta %@ está atrasado: venció el %@. Págalo cuanto antes para limitar los intereses.</source>
        <translation>Your %@ payment on the %@ card is late: it was due on %@. Pay it as soon as you can to limit the interest.</translation>
    </message>
    <message id="entity necesita list, search TEXTO, default o get ID... y un tipo: %@.">
        <source>entity necesita list, search TEXTO, default o get ID... y un tipo: %@.</source>
        <translation>entity needs list, search TEXT, default or get ID... and a type: %@.</translation>
    </message>
    <message id="«%@» no es un id.">
        <source>«%@» no es un id.</source>
        <translation>“%@” is not an id.</translation>
    </message>
    <message id="run necesita un tipo de intent: %@.">
        <source>run necesita un tipo de intent: %@.</source>
        <translation>run needs an intent type: %@.</translation>
    </message>
    <message id="No hay ningún intent «%@»; los que hay: %@.">
        <source>No hay ningún intent «%@»; los que hay: %@.</source>
        <translation>There is no intent “%@”; known: %@.</translation>
    </message>
    <message id="Los parámetros se escriben nombre=valor.">
        <source>Los parámetros se escriben nombre=valor.</source>
        <translation>Parameters are written name=value.</translation>
    </message>
    <message id="El intent no muestra ninguna tarjeta que dibujar.">
        <source>El intent no muestra ninguna tarjeta que dibujar.</source>
        <translation>The intent shows no snippet to draw.</translation>
    </message>
    <message id="No se pudo escribir %@.">
        <source>No se pudo escribir %@.</source>
        <translation>Could not write %@.</translation>
    </message>
    <message id="search necesita un texto.">
        <source>search necesita un texto.</source>
        <translation>search needs a text.</translation>
    </message>
    <message id="No hay ningún resultado número %@.">
        <source>No hay ningún resultado número %@.</source>
        <translation>There is no search result number %@.</translation>
    </message>
    <message id="No hay ninguna orden «%@».">
        <source>No hay ninguna orden «%@».</source>
        <translation>There is no command “%@”.</translation>
    </message>
    <message id="número, como 100.50">
        <source>número, como 100.50</source>
        <translation>number, such as 100.50</translation>
    </message>
    <message id="número entero">
        <source>número entero</source>
        <translation>whole number</translation>
    </message>
    <message id="true o false">
        <source>true o false</source>
        <translation>true or false</translation>
    </message>
    <message id="fecha, yyyy-MM-dd o yyyy-MM-ddTHH:mm">
        <source>fecha, yyyy-MM-dd o yyyy-MM-ddTHH:mm</source>
        <translation>date, yyyy-MM-dd or yyyy-MM-ddTHH:mm</translation>
    </message>
    <message id="un id de «entity list»">
        <source>un id de «entity list»</source>
        <translation>an id from “entity list”</translation>
    </message>
    <message id="un nombre o un id de «entity list»">
        <source>un nombre o un id de «entity list»</source>
        <translation>a name or an id from “entity list”</translation>
    </message>
    <message id="una de sus opciones">
        <source>una de sus opciones</source>
        <translation>one of its options</translation>
    </message>
    <message id="texto">
        <source>texto</source>
        <translation>text</translation>
    </message>
    <message id="Intents (run INTENT nombre=valor ...):">
        <source>Intents (run INTENT nombre=valor ...):</source>
        <translation>Intents (run INTENT name=value ...):</translation>
    </message>
    <message id="Los nombres de los ejemplos (Oro, Nómina, Comida, Viaje, Renta) son muestras: da los que tienen tus datos, como los lista «entity list TIPO». Un registro se nombra por su nombre entero, o por palabras enteras de él que solo su nombre tiene (card=Oro para «Tarjeta Oro»); las palabras que tienen varios nombres se rechazan, nombrándolos.">
        <source>Los nombres de los ejemplos (Oro, Nómina, Comida, Viaje, Renta) son muestras: da los que tienen tus datos, como los lista «entity list TIPO». Un registro se nombra por su nombre entero, o por palabras enteras de él que solo su nombre tiene (card=Oro para «Tarjeta Oro»); las palabras que tienen varios nombres se rechazan, nombrándolos.</source>
        <translation>The names in the examples (Oro, Nómina, Comida, Viaje, Renta) are samples: give what your data holds, as listed by “entity list TYPE”. A record is named by its whole name, or by whole words of it that only its name holds (card=Oro for “Tarjeta Oro”); words that several names hold are refused, naming them.</translation>
    </message>
    <message id="obligatorio">
        <source>obligatorio</source>
        <translation>required</translation>
    </message>
    <message id="Ejemplo:">
        <source>Ejemplo:</source>
        <translation>Example:</translation>
    </message>
    <message id="Atajos de ${applicationName}: ejecuta los intents de la app, responde a las consultas de sus entidades y busca en su índice.">
        <source>Atajos de ${applicationName}: ejecuta los intents de la app, responde a las consultas de sus entidades y busca en su índice.</source>
        <translation>${applicationName} shortcuts: runs the app's intents, answers its entity queries and searches its index.</translation>
    </message>
    <message id="Un intent que rechaza sus valores sale con el estado 1 y dice por qué.">
        <source>Un intent que rechaza sus valores sale con el estado 1 y dice por qué.</source>
        <translation>An intent that refuses its values exits with status 1 and says why.</translation>
    </message>
    <message id="Con run: también dibuja la tarjeta del intent en ARCHIVO (PNG).">
        <source>Con run: también dibuja la tarjeta del intent en ARCHIVO (PNG).</source>
        <translation>With run: also draws the intent's snippet into FILE (PNG).</translation>
    </message>
    <message id="ARCHIVO">
        <source>ARCHIVO</source>
        <translation>FILE</translation>
    </message>
    <message id="Con search: abre en la app el resultado número N (desde 1).">
        <source>Con search: abre en la app el resultado número N (desde 1).</source>
        <translation>With search: opens result number N (from 1) in the app.</translation>
    </message>
    <message id="run INTENT [nombre=valor ...]: ejecuta un intent e imprime su resultado. entity list|search|default|get TIPO [TEXTO | ID ...]: responde a una consulta de entidades. search TEXTO: lista los resultados de la búsqueda del sistema con sus enlaces. shortcuts: lista los atajos de la app.">
        <source>run INTENT [nombre=valor ...]: ejecuta un intent e imprime su resultado. entity list|search|default|get TIPO [TEXTO | ID ...]: responde a una consulta de entidades. search TEXTO: lista los resultados de la búsqueda del sistema con sus enlaces. shortcuts: lista los atajos de la app.</source>
        <translation>run INTENT [name=value ...]: runs an intent and prints its result. entity list|search|default|get TYPE [TEXT | ID ...]: answers an entity query. search TEXT: lists the system search's results with their links. shortcuts: lists the app shortcuts.</translation>
    </message>
    <message id="orden">
        <source>orden</source>
        <translation>command</translation>
    </message>
    <message id="«%@» debe ser «Gasto» o «Ingreso».">
        <source>«%@» debe ser «Gasto» o «Ingreso».</source>
        <translation>“%@” must be “Gasto” or “Ingreso”.</translation>
    </message>
    <message id="«%@» debe ser una fecha, como 2026-06-15 o 2026-06-15T13:30.">
        <source>«%@» debe ser una fecha, como 2026-06-15 o 2026-06-15T13:30.</source>
        <translation>“%@” must be a date such as 2026-06-15 or 2026-06-15T13:30.</translation>
    </message>
    <message id="«%@» debe ser true o false.">
        <source>«%@» debe ser true o false.</source>
        <translation>“%@” must be true or false.</translation>
    </message>
    <message id="«%@» debe ser un número entero, como 3.">
        <source>«%@» debe ser un número entero, como 3.</source>
        <translation>“%@” must be a whole number such as 3.</translation>
    </message>
    <message id="«%@» debe ser all, day, week o month.">
        <source>«%@» debe ser all, day, week o month.</source>
        <translation>“%@” must be all, day, week or month.</translation>
    </message>
    <message id="«%@» debe ser un mes, como 2026-06, o una fecha, como 2026-06-15.">
        <source>«%@» debe ser un mes, como 2026-06, o una fecha, como 2026-06-15.</source>
        <translation>“%@” must be a month such as 2026-06 or a date such as 2026-06-15.</translation>
    </message>
    <message id="«%@» debe ser el id del registro, como lo da «entity list».">
        <source>«%@» debe ser el id del registro, como lo da «entity list».</source>
        <translation>“%@” must be the record's id, as “entity list” gives it.</translation>
    </message>
    <message id="%@ no tiene parámetros; no tiene «%@».">
        <source>%@ no tiene parámetros; no tiene «%@».</source>
        <translation>%@ takes no parameters, so none named “%@”.</translation>
    </message>
    <message id="%@ no tiene el parámetro «%@»; los que tiene: %@.">
        <source>%@ no tiene el parámetro «%@»; los que tiene: %@.</source>
        <translation>%@ has no parameter “%@”; its parameters: %@.</translation>
    </message>
    <message id="No se pudieron leer tus datos, así que no tengo la respuesta. Inténtalo de nuevo.">
        <source>No se pudieron leer tus datos, así que no tengo la respuesta. Inténtalo de nuevo.</source>
        <translation>Your data could not be read, so I have no answer. Try again.</translation>
    </message>
    <message id="No se pudieron abrir tus datos, así que no registré el movimiento. Inténtalo de nuevo.">
        <source>No se pudieron abrir tus datos, así que no registré el movimiento. Inténtalo de nuevo.</source>
        <translation>Your data could not be opened, so I did not record the transaction. Try again.</translation>
    </message>
    <message id="No se pudieron abrir tus datos, así que no registré el gasto. Inténtalo de nuevo.">
        <source>No se pudieron abrir tus datos, así que no registré el gasto. Inténtalo de nuevo.</source>
        <translation>Your data could not be opened, so I did not record the expense. Try again.</translation>
    </message>
    <message id="No se pudieron abrir tus datos, así que no exporté ningún respaldo. Inténtalo de nuevo.">
        <source>No se pudieron abrir tus datos, así que no exporté ningún respaldo. Inténtalo de nuevo.</source>
        <translation>Your data could not be opened, so I exported no backup. Try again.</translation>
    </message>
    <message id="No encontré la tarjeta %@ entre tus cuentas: la guardé para que la vincules a una.">
        <source>No encontré la tarjeta %@ entre tus cuentas: la guardé para que la vincules a una.</source>
        <translation>I did not find the card %@ among your accounts: I kept it for you to link it to one.</translation>
    </message>
    <message id="La tarjeta %@ aún no está vinculada a ninguna cuenta.">
        <source>La tarjeta %@ aún no está vinculada a ninguna cuenta.</source>
        <translation>The card %@ is not linked to any account yet.</translation>
    </message>
    <message id="Plazos (Meses)">
        <source>Plazos (Meses)</source>
        <translation>Installments (Months)</translation>
    </message>
    <message id="Incluir Previsiones">
        <source>Incluir Previsiones</source>
        <translation>Include Forecasts</translation>
    </message>
    <message id="No registré el movimiento.">
        <source>No registré el movimiento.</source>
        <translation>I did not record the transaction.</translation>
    </message>
    <message id="No registré el gasto.">
        <source>No registré el gasto.</source>
        <translation>I did not record the expense.</translation>
    </message>
    <message id="«%@»">
        <source>«%@»</source>
        <translation>“%@”</translation>
    </message>
    <message id="Tu pago de %@ de la tarjeta %@ está atrasado: venció el %@. Con el corte nuevo debes pagar %@ antes del día %d; págalo cuanto antes para limitar los intereses.">
        <source>Tu pago de %@ de la tarjeta %@ está atrasado: venció el %@. Con el corte nuevo debes pagar %@ antes del día %d; págalo cuanto antes para limitar los intereses.</source>
        <translation>Your %@ payment on the %@ card is late: it was due on %@. With the new statement you owe %@ before day %d; pay it as soon as you can to limit the interest.</translation>
    </message>
</context>
</TS>
