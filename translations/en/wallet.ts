<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Por Revisar">
        <source>Por Revisar</source>
        <translation>To Review</translation>
    </message>
    <message id="Nueva tarjeta detectada">
        <source>Nueva tarjeta detectada</source>
        <translation>New card detected</translation>
    </message>
    <message id="Detectamos un gasto con '%@'. ¿A qué cuenta de ${applicationName} pertenece?">
        <source>Detectamos un gasto con '%@'. ¿A qué cuenta de ${applicationName} pertenece?</source>
        <translation>We detected a purchase with '%@'. Which ${applicationName} account does it belong to?</translation>
    </message>
    <message id="Compra capturada">
        <source>Compra capturada</source>
        <translation>Captured purchase</translation>
    </message>
    <message id="Falta el monto del gasto.">
        <source>Falta el monto del gasto.</source>
        <translation>The expense's amount is missing.</translation>
    </message>
    <message id="Gasto registrado">
        <source>Gasto registrado</source>
        <translation>Expense recorded</translation>
    </message>
    <message id="%@ por %@ cargado a %@ (%@).">
        <source>%@ por %@ cargado a %@ (%@).</source>
        <translation>%@ for %@ charged to %@ (%@).</translation>
    </message>
    <message id="Movimiento registrado para confirmación">
        <source>Movimiento registrado para confirmación</source>
        <translation>Transaction recorded for confirmation</translation>
    </message>
    <message id="Movimiento registrado exitosamente">
        <source>Movimiento registrado exitosamente</source>
        <translation>Transaction recorded successfully</translation>
    </message>
    <message id="Gasto de %@ en %@ registrado en %@ (%@).">
        <source>Gasto de %@ en %@ registrado en %@ (%@).</source>
        <translation>Expense of %@ at %@ recorded in %@ (%@).</translation>
    </message>
    <message id="No se pudo registrar el gasto. Inténtalo de nuevo.">
        <source>No se pudo registrar el gasto. Inténtalo de nuevo.</source>
        <translation>The expense could not be recorded. Try again.</translation>
    </message>
    <message id="«%@» debe tener como máximo %d caracteres y ningún carácter de control.">
        <source>«%@» debe tener como máximo %d caracteres y ningún carácter de control.</source>
        <translation>“%@” must have at most %d characters and no control characters.</translation>
    </message>
    <message id="Comercio">
        <source>Comercio</source>
        <translation>Merchant</translation>
    </message>
    <message id="Tarjeta o Pase">
        <source>Tarjeta o Pase</source>
        <translation>Card or Pass</translation>
    </message>
    <message id="Por pagar: %@">
        <source>Por pagar: %@</source>
        <translation>To pay: %@</translation>
    </message>
    <message id="Sin pago pendiente">
        <source>Sin pago pendiente</source>
        <translation>No payment due</translation>
    </message>
    <message id="El comercio debe tener al menos 3 caracteres para recordar su categoría.">
        <source>El comercio debe tener al menos 3 caracteres para recordar su categoría.</source>
        <translation>The merchant must have at least 3 characters to remember its category.</translation>
    </message>
    <message id="No se pudo guardar la regla del comercio. Inténtalo de nuevo.">
        <source>No se pudo guardar la regla del comercio. Inténtalo de nuevo.</source>
        <translation>The merchant rule could not be saved. Please try again.</translation>
    </message>
    <message id="Crea una automatización">
        <source>Crea una automatización</source>
        <translation>Create an automation</translation>
    </message>
    <message id="Tarjeta no identificada">
        <source>Tarjeta no identificada</source>
        <translation>Unidentified card</translation>
    </message>
    <message id="Confirmar todos (%d)">
        <source>Confirmar todos (%d)</source>
        <translation>Confirm all (%d)</translation>
    </message>
    <message id="esta tarjeta">
        <source>esta tarjeta</source>
        <translation>this card</translation>
    </message>
    <message id="Elegir categoría...">
        <source>Elegir categoría...</source>
        <translation>Choose category...</translation>
    </message>
    <message id="Vincular a una cuenta...">
        <source>Vincular a una cuenta...</source>
        <translation>Link to an account...</translation>
    </message>
    <message id="Recordar siempre '%@' como esta categoría">
        <source>Recordar siempre '%@' como esta categoría</source>
        <translation>Always remember '%@' as this category</translation>
    </message>
    <message id="Vincular '%@' a esta cuenta para siempre">
        <source>Vincular '%@' a esta cuenta para siempre</source>
        <translation>Always link '%@' to this account</translation>
    </message>
    <message id="Agregar Tarjeta">
        <source>Agregar Tarjeta</source>
        <translation>Add Card</translation>
    </message>
    <message id="Nombre de Tarjeta en el atajo">
        <source>Nombre de Tarjeta en el atajo</source>
        <translation>Card Name in the Shortcut</translation>
    </message>
    <message id="Ej. Apple Card, Banamex Oro, BBVA">
        <source>Ej. Apple Card, Banamex Oro, BBVA</source>
        <translation>E.g. Apple Card, Banamex Oro, BBVA</translation>
    </message>
    <message id="Cuenta de ${applicationName}">
        <source>Cuenta de ${applicationName}</source>
        <translation>${applicationName} Account</translation>
    </message>
    <message id="Nueva Regla">
        <source>Nueva Regla</source>
        <translation>New Rule</translation>
    </message>
    <message id="Comercio o Palabra Clave">
        <source>Comercio o Palabra Clave</source>
        <translation>Merchant or Keyword</translation>
    </message>
    <message id="Ej. Starbucks, Uber, Oxxo, Restaurante">
        <source>Ej. Starbucks, Uber, Oxxo, Restaurante</source>
        <translation>E.g. Starbucks, Uber, Oxxo, Restaurant</translation>
    </message>
    <message id="Categoría de Gasto">
        <source>Categoría de Gasto</source>
        <translation>Expense Category</translation>
    </message>
    <message id="Editar Regla">
        <source>Editar Regla</source>
        <translation>Edit Rule</translation>
    </message>
    <message id="Comercio / Palabra clave">
        <source>Comercio / Palabra clave</source>
        <translation>Merchant / Keyword</translation>
    </message>
    <message id="Asignar a Categoría de Gasto">
        <source>Asignar a Categoría de Gasto</source>
        <translation>Assign to Expense Category</translation>
    </message>
    <message id="Vincular Tarjeta">
        <source>Vincular Tarjeta</source>
        <translation>Link Card</translation>
    </message>
    <message id="Tarjeta en el atajo">
        <source>Tarjeta en el atajo</source>
        <translation>Card in the Shortcut</translation>
    </message>
    <message id="Asignar a Cuenta de ${applicationName}">
        <source>Asignar a Cuenta de ${applicationName}</source>
        <translation>Assign to ${applicationName} Account</translation>
    </message>
    <message id="Tarjetas">
        <source>Tarjetas</source>
        <translation>Cards</translation>
    </message>
    <message id="Tarjetas del atajo">
        <source>Tarjetas del atajo</source>
        <translation>Shortcut Cards</translation>
    </message>
    <message id="Reglas de Categorización">
        <source>Reglas de Categorización</source>
        <translation>Categorization Rules</translation>
    </message>
    <message id="Sin tarjetas vinculadas">
        <source>Sin tarjetas vinculadas</source>
        <translation>No linked cards</translation>
    </message>
    <message id="Cuando registres una compra con el atajo de ${applicationName}, las tarjetas detectadas se listarán aquí para que las vincules con un toque a tus cuentas.">
        <source>Cuando registres una compra con el atajo de ${applicationName}, las tarjetas detectadas se listarán aquí para que las vincules con un toque a tus cuentas.</source>
        <translation>When you record a purchase with the ${applicationName} shortcut, the detected cards will be listed here so you can link them to your accounts with one tap.</translation>
    </message>
    <message id="Sin reglas de categorías">
        <source>Sin reglas de categorías</source>
        <translation>No category rules</translation>
    </message>
    <message id="Guarda reglas para asignar los comercios o palabras clave de las compras del atajo a tus categorías de gastos automáticamente.">
        <source>Guarda reglas para asignar los comercios o palabras clave de las compras del atajo a tus categorías de gastos automáticamente.</source>
        <translation>Save rules to assign the merchants or keywords of the shortcut's purchases to your expense categories automatically.</translation>
    </message>
    <message id="Pendiente de vincular">
        <source>Pendiente de vincular</source>
        <translation>Not linked yet</translation>
    </message>
    <message id="Asocia el nombre de tarjeta que envía el atajo con tu cuenta correspondiente de ${applicationName} para imputar gastos automáticamente.">
        <source>Asocia el nombre de tarjeta que envía el atajo con tu cuenta correspondiente de ${applicationName} para imputar gastos automáticamente.</source>
        <translation>Match the card name the shortcut sends with your corresponding ${applicationName} account to assign expenses automatically.</translation>
    </message>
    <message id="Cuando una compra capturada con el atajo contenga este nombre o palabra clave, se asignará a la categoría elegida.">
        <source>Cuando una compra capturada con el atajo contenga este nombre o palabra clave, se asignará a la categoría elegida.</source>
        <translation>When a purchase captured with the shortcut contains this name or keyword, it will be assigned to the chosen category.</translation>
    </message>
    <message id="Guía de Configuración">
        <source>Guía de Configuración</source>
        <translation>Setup Guide</translation>
    </message>
    <message id="¿Cómo usar el atajo en esta computadora?">
        <source>¿Cómo usar el atajo en esta computadora?</source>
        <translation>How do I use the shortcut on this computer?</translation>
    </message>
    <message id="Desvincular">
        <source>Desvincular</source>
        <translation>Unlink</translation>
    </message>
    <message id="Comercio o concepto">
        <source>Comercio o concepto</source>
        <translation>Merchant or description</translation>
    </message>
    <message id="Nombre del comercio o concepto...">
        <source>Nombre del comercio o concepto...</source>
        <translation>Merchant name or description...</translation>
    </message>
    <message id="Confirmar y Guardar">
        <source>Confirmar y Guardar</source>
        <translation>Confirm and Save</translation>
    </message>
    <message id="Revisar Movimientos">
        <source>Revisar Movimientos</source>
        <translation>Review Transactions</translation>
    </message>
    <message id="Descartar todos">
        <source>Descartar todos</source>
        <translation>Discard All</translation>
    </message>
    <message id="Clasificación Inteligente">
        <source>Clasificación Inteligente</source>
        <translation>Smart Sorting</translation>
    </message>
    <message id="Asigna la categoría y cuenta de tus compras capturadas con el atajo. ${applicationName} aprenderá tus reglas para futuros pagos.">
        <source>Asigna la categoría y cuenta de tus compras capturadas con el atajo. ${applicationName} aprenderá tus reglas para futuros pagos.</source>
        <translation>Assign the category and account of the purchases the shortcut captured. ${applicationName} will learn your rules for future payments.</translation>
    </message>
    <message id="¡Todo al día!">
        <source>¡Todo al día!</source>
        <translation>All caught up!</translation>
    </message>
    <message id="No tienes compras del atajo pendientes de clasificar.">
        <source>No tienes compras del atajo pendientes de clasificar.</source>
        <translation>You have no shortcut purchases waiting to be sorted.</translation>
    </message>
    <message id="No hay tipo de cambio para %@ hoy: «%@» sigue pendiente.">
        <source>No hay tipo de cambio para %@ hoy: «%@» sigue pendiente.</source>
        <translation>No exchange rate for %@ today: “%@” is still pending.</translation>
    </message>
    <message id="Monto requerido">
        <source>Monto requerido</source>
        <translation>Amount Required</translation>
    </message>
    <message id="Por favor ingresa un monto válido mayor a $0 para confirmar.">
        <source>Por favor ingresa un monto válido mayor a $0 para confirmar.</source>
        <translation>Please enter a valid amount greater than $0 to confirm.</translation>
    </message>
    <message id="Descartar movimiento">
        <source>Descartar movimiento</source>
        <translation>Discard Transaction</translation>
    </message>
    <message id="¿Estás seguro de que deseas descartar este gasto pendiente?">
        <source>¿Estás seguro de que deseas descartar este gasto pendiente?</source>
        <translation>Are you sure you want to discard this pending expense?</translation>
    </message>
    <message id="Descartar">
        <source>Descartar</source>
        <translation>Discard</translation>
    </message>
    <message id="¿Descartar todos los movimientos pendientes?">
        <source>¿Descartar todos los movimientos pendientes?</source>
        <translation>Discard all pending transactions?</translation>
    </message>
    <message id="Después del comando, escribe cada dato como nombre=valor:">
        <source>Después del comando, escribe cada dato como nombre=valor:</source>
        <translation>After the command, write each value as name=value:</translation>
    </message>
    <message id="• amount ➔ Monto (por ejemplo 149.90)">
        <source>• amount ➔ Monto (por ejemplo 149.90)</source>
        <translation>• amount ➔ Amount (for example 149.90)</translation>
    </message>
    <message id="• merchant ➔ Comercio">
        <source>• merchant ➔ Comercio</source>
        <translation>• merchant ➔ Merchant</translation>
    </message>
    <message id="• cardName ➔ Tarjeta o pase">
        <source>• cardName ➔ Tarjeta o pase</source>
        <translation>• cardName ➔ Card or pass</translation>
    </message>
    <message id="• category ➔ Categoría (opcional)">
        <source>• category ➔ Categoría (opcional)</source>
        <translation>• category ➔ Category (optional)</translation>
    </message>
    <message id="Copia el comando">
        <source>Copia el comando</source>
        <translation>Copy the command</translation>
    </message>
    <message id="Pulsa 'Copiar' en la línea de abajo: es la acción 'Registrar Gasto Inteligente' de ${applicationName}.">
        <source>Pulsa 'Copiar' en la línea de abajo: es la acción 'Registrar Gasto Inteligente' de ${applicationName}.</source>
        <translation>Press 'Copy' on the line below: it is ${applicationName}'s 'Registrar Gasto Inteligente' action.</translation>
    </message>
    <message id="Ponla en un atajo de teclado, un lanzador o una automatización de tu escritorio, o ejecútala en una terminal.">
        <source>Ponla en un atajo de teclado, un lanzador o una automatización de tu escritorio, o ejecútala en una terminal.</source>
        <translation>Put it in a keyboard shortcut, a launcher or a desktop automation, or run it in a terminal.</translation>
    </message>
    <message id="Revisa la respuesta">
        <source>Revisa la respuesta</source>
        <translation>Check the answer</translation>
    </message>
    <message id="El comando imprime el gasto detectado; si falta un dato o no es válido, lo dice y termina con un código de error.">
        <source>El comando imprime el gasto detectado; si falta un dato o no es válido, lo dice y termina con un código de error.</source>
        <translation>The command prints the detected expense; if a value is missing or invalid, it says so and exits with an error code.</translation>
    </message>
    <message id="Confirma en ${applicationName}">
        <source>Confirma en ${applicationName}</source>
        <translation>Confirm in ${applicationName}</translation>
    </message>
    <message id="La compra queda en tus movimientos por revisar: vincula la tarjeta una vez y las siguientes se asignan solas.">
        <source>La compra queda en tus movimientos por revisar: vincula la tarjeta una vez y las siguientes se asignan solas.</source>
        <translation>The purchase waits among your movements to review: link the card once and the next ones are assigned on their own.</translation>
    </message>
    <message id="Llena los datos de la compra">
        <source>Llena los datos de la compra</source>
        <translation>Fill in the purchase's details</translation>
    </message>
    <message id="Guardé el gasto de %@ en %@ con %@">
        <source>Guardé el gasto de %@ en %@ con %@</source>
        <translation>I saved the %@ expense at %@ on %@</translation>
    </message>
    <message id="Guardé el gasto de %@ en %@">
        <source>Guardé el gasto de %@ en %@</source>
        <translation>I saved the %@ expense at %@</translation>
    </message>
    <message id="Guardé un gasto de %@ con %@, sin comercio">
        <source>Guardé un gasto de %@ con %@, sin comercio</source>
        <translation>I saved a %@ expense on %@, with no merchant</translation>
    </message>
    <message id="Guardé un gasto de %@, sin comercio">
        <source>Guardé un gasto de %@, sin comercio</source>
        <translation>I saved a %@ expense, with no merchant</translation>
    </message>
    <message id="el comercio">
        <source>el comercio</source>
        <translation>the merchant</translation>
    </message>
    <message id="la cuenta">
        <source>la cuenta</source>
        <translation>the account</translation>
    </message>
    <message id="la categoría">
        <source>la categoría</source>
        <translation>the category</translation>
    </message>
    <message id="%@; falta %@. Complétalo en ${applicationName}, en «Revisar Movimientos».">
        <source>%@; falta %@. Complétalo en ${applicationName}, en «Revisar Movimientos».</source>
        <translation>%@; %@ is missing. Complete it in ${applicationName}, under “Review Transactions”.</translation>
    </message>
    <message id="%@; faltan %@ y %@. Complétalo en ${applicationName}, en «Revisar Movimientos».">
        <source>%@; faltan %@ y %@. Complétalo en ${applicationName}, en «Revisar Movimientos».</source>
        <translation>%@; %@ and %@ are missing. Complete them in ${applicationName}, under “Review Transactions”.</translation>
    </message>
    <message id="Gasto capturado">
        <source>Gasto capturado</source>
        <translation>Expense captured</translation>
    </message>
</context>
</TS>
