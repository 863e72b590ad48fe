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
    <message id="Detectamos un gasto con '%@'. ¿A qué cuenta de Orvik pertenece?">
        <source>Detectamos un gasto con '%@'. ¿A qué cuenta de Orvik pertenece?</source>
        <translation>We detected a purchase with '%@'. Which Orvik account does it belong to?</translation>
    </message>
    <message id="Compra con Apple Pay">
        <source>Compra con Apple Pay</source>
        <translation>Apple Pay purchase</translation>
    </message>
    <message id="Gasto detectado en Wallet">
        <source>Gasto detectado en Wallet</source>
        <translation>Wallet expense detected</translation>
    </message>
    <message id="%@ por %@ pendiente de confirmación en Orvik.">
        <source>%@ por %@ pendiente de confirmación en Orvik.</source>
        <translation>%@ for %@ waiting for confirmation in Orvik.</translation>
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
    <message id="Detecté un gasto de %@ en %@. Listo para que lo confirmes en Orvik.">
        <source>Detecté un gasto de %@ en %@. Listo para que lo confirmes en Orvik.</source>
        <translation>I detected an expense of %@ at %@. Ready for you to confirm in Orvik.</translation>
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
    <message id="Por pagar: $%d">
        <source>Por pagar: $%d</source>
        <translation>To pay: $%d</translation>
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
    <message id="En los campos de la acción, inserta las variables que provee Wallet:">
        <source>En los campos de la acción, inserta las variables que provee Wallet:</source>
        <translation>In the action's fields, insert the variables Wallet provides:</translation>
    </message>
    <message id="• Monto ➔ Entrada del atajo &gt; Monto (o Importe)">
        <source>• Monto ➔ Entrada del atajo &gt; Monto (o Importe)</source>
        <translation>• Amount ➔ Shortcut Input &gt; Amount</translation>
    </message>
    <message id="• Comercio ➔ Entrada del atajo &gt; Comercio">
        <source>• Comercio ➔ Entrada del atajo &gt; Comercio</source>
        <translation>• Merchant ➔ Shortcut Input &gt; Merchant</translation>
    </message>
    <message id="• Tarjeta o Pase ➔ Entrada del atajo &gt; Tarjeta o pase">
        <source>• Tarjeta o Pase ➔ Entrada del atajo &gt; Tarjeta o pase</source>
        <translation>• Card or Pass ➔ Shortcut Input &gt; Card or Pass</translation>
    </message>
    <message id="• Categoría ➔ Entrada del atajo &gt; Categoría">
        <source>• Categoría ➔ Entrada del atajo &gt; Categoría</source>
        <translation>• Category ➔ Shortcut Input &gt; Category</translation>
    </message>
    <message id="Crea una automatización">
        <source>Crea una automatización</source>
        <translation>Create an automation</translation>
    </message>
    <message id="Abre Atajos &gt; 'Automatización' y pulsa '+'. En iOS 27 o posterior, pulsa 'Editar' en la parte superior para crearla de forma manual si aparece el asistente de IA.">
        <source>Abre Atajos &gt; 'Automatización' y pulsa '+'. En iOS 27 o posterior, pulsa 'Editar' en la parte superior para crearla de forma manual si aparece el asistente de IA.</source>
        <translation>Open Shortcuts &gt; 'Automation' and tap '+'. On iOS 27 or later, tap 'Edit' at the top to create it manually if the AI assistant appears.</translation>
    </message>
    <message id="Selecciona Transacción">
        <source>Selecciona Transacción</source>
        <translation>Select Transaction</translation>
    </message>
    <message id="Elige el disparador 'Transacción'. Marca 'Cualquier tarjeta' y selecciona 'Ejecutar inmediatamente'.">
        <source>Elige el disparador 'Transacción'. Marca 'Cualquier tarjeta' y selecciona 'Ejecutar inmediatamente'.</source>
        <translation>Choose the 'Transaction' trigger. Check 'Any Card' and select 'Run Immediately'.</translation>
    </message>
    <message id="Agrega acción 'Esperar' (Crucial)">
        <source>Agrega acción 'Esperar' (Crucial)</source>
        <translation>Add the 'Wait' action (Crucial)</translation>
    </message>
    <message id="Añade la acción 'Esperar' de Atajos y ajústala en 3 segundos antes de registrar el gasto. Esto es indispensable para que el banco envíe el monto y el nombre de la tienda a Apple Wallet antes de procesar el pago.">
        <source>Añade la acción 'Esperar' de Atajos y ajústala en 3 segundos antes de registrar el gasto. Esto es indispensable para que el banco envíe el monto y el nombre de la tienda a Apple Wallet antes de procesar el pago.</source>
        <translation>Add the Shortcuts 'Wait' action and set it to 3 seconds before the expense is recorded. This is essential so that the bank sends the amount and the store name to Apple Wallet before the payment is processed.</translation>
    </message>
    <message id="Agrega Registrar Gasto Inteligente">
        <source>Agrega Registrar Gasto Inteligente</source>
        <translation>Add Registrar Gasto Inteligente</translation>
    </message>
    <message id="Busca la acción 'Registrar Gasto Inteligente' de Orvik.">
        <source>Busca la acción 'Registrar Gasto Inteligente' de Orvik.</source>
        <translation>Find Orvik's 'Registrar Gasto Inteligente' action.</translation>
    </message>
    <message id="Conecta las variables de Wallet">
        <source>Conecta las variables de Wallet</source>
        <translation>Connect the Wallet variables</translation>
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
    <message id="Nombre de Tarjeta en Apple Wallet">
        <source>Nombre de Tarjeta en Apple Wallet</source>
        <translation>Card Name in Apple Wallet</translation>
    </message>
    <message id="Ej. Apple Card, Banamex Oro, BBVA">
        <source>Ej. Apple Card, Banamex Oro, BBVA</source>
        <translation>E.g. Apple Card, Banamex Oro, BBVA</translation>
    </message>
    <message id="Cuenta de Orvik">
        <source>Cuenta de Orvik</source>
        <translation>Orvik Account</translation>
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
    <message id="Tarjeta en Wallet">
        <source>Tarjeta en Wallet</source>
        <translation>Wallet Card</translation>
    </message>
    <message id="Asignar a Cuenta de Orvik">
        <source>Asignar a Cuenta de Orvik</source>
        <translation>Assign to Orvik Account</translation>
    </message>
    <message id="Tarjetas">
        <source>Tarjetas</source>
        <translation>Cards</translation>
    </message>
    <message id="Tarjetas de Apple Wallet">
        <source>Tarjetas de Apple Wallet</source>
        <translation>Apple Wallet Cards</translation>
    </message>
    <message id="Reglas de Categorización">
        <source>Reglas de Categorización</source>
        <translation>Categorization Rules</translation>
    </message>
    <message id="Sin tarjetas vinculadas">
        <source>Sin tarjetas vinculadas</source>
        <translation>No linked cards</translation>
    </message>
    <message id="Cuando pagues con Apple Wallet usando el atajo de Orvik, las tarjetas detectadas se listarán aquí para que las vincules con un toque a tus cuentas.">
        <source>Cuando pagues con Apple Wallet usando el atajo de Orvik, las tarjetas detectadas se listarán aquí para que las vincules con un toque a tus cuentas.</source>
        <translation>When you pay with Apple Wallet using the Orvik shortcut, the detected cards will be listed here so you can link them to your accounts with one tap.</translation>
    </message>
    <message id="Sin reglas de categorías">
        <source>Sin reglas de categorías</source>
        <translation>No category rules</translation>
    </message>
    <message id="Guarda reglas para asignar comercios o palabras clave de Apple Wallet a tus categorías de gastos automáticamente.">
        <source>Guarda reglas para asignar comercios o palabras clave de Apple Wallet a tus categorías de gastos automáticamente.</source>
        <translation>Save rules to assign Apple Wallet merchants or keywords to your expense categories automatically.</translation>
    </message>
    <message id="Pendiente de vincular">
        <source>Pendiente de vincular</source>
        <translation>Not linked yet</translation>
    </message>
    <message id="Asocia el nombre que Apple Wallet envía con tu cuenta correspondiente de Orvik para imputar gastos automáticamente.">
        <source>Asocia el nombre que Apple Wallet envía con tu cuenta correspondiente de Orvik para imputar gastos automáticamente.</source>
        <translation>Match the name Apple Wallet sends with your corresponding Orvik account to assign expenses automatically.</translation>
    </message>
    <message id="Cuando un cobro de Wallet contenga este nombre o palabra clave, se asignará a la categoría elegida.">
        <source>Cuando un cobro de Wallet contenga este nombre o palabra clave, se asignará a la categoría elegida.</source>
        <translation>When a Wallet charge contains this name or keyword, it will be assigned to the chosen category.</translation>
    </message>
    <message id="Guía de Configuración">
        <source>Guía de Configuración</source>
        <translation>Setup Guide</translation>
    </message>
    <message id="¿Cómo configurar el Atajo en iOS?">
        <source>¿Cómo configurar el Atajo en iOS?</source>
        <translation>How do I set up the Shortcut on iOS?</translation>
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
    <message id="Asigna la categoría y cuenta de tus cobros de Wallet. Orvik aprenderá tus reglas para futuros pagos.">
        <source>Asigna la categoría y cuenta de tus cobros de Wallet. Orvik aprenderá tus reglas para futuros pagos.</source>
        <translation>Assign the category and account of your Wallet charges. Orvik will learn your rules for future payments.</translation>
    </message>
    <message id="¡Todo al día!">
        <source>¡Todo al día!</source>
        <translation>All caught up!</translation>
    </message>
    <message id="No tienes movimientos pendientes de clasificar de Apple Wallet.">
        <source>No tienes movimientos pendientes de clasificar de Apple Wallet.</source>
        <translation>You have no Apple Wallet transactions waiting to be sorted.</translation>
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
</context>
</TS>
