<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Agregar concepto manualmente">
        <source>Agregar concepto manualmente</source>
        <translation>Add item manually</translation>
    </message>
    <message id="Asignación de Cuentas">
        <source>Asignación de Cuentas</source>
        <translation>Account Assignment</translation>
    </message>
    <message id="Categoría global">
        <source>Categoría global</source>
        <translation>Common category</translation>
    </message>
    <message id="Categoría: %@">
        <source>Categoría: %@</source>
        <translation>Category: %@</translation>
    </message>
    <message id="Categoría:">
        <source>Categoría:</source>
        <translation>Category:</translation>
    </message>
    <message id="Cargo a la Cuenta">
        <source>Cargo a la Cuenta</source>
        <translation>Account Charge</translation>
    </message>
    <message id="Pago de la tarjeta desde">
        <source>Pago de la tarjeta desde</source>
        <translation>Card payment from</translation>
    </message>
    <message id="Cobro a Tarjeta">
        <source>Cobro a Tarjeta</source>
        <translation>Card Charge</translation>
    </message>
    <message id="Confirmar Movimientos (%d)">
        <source>Confirmar Movimientos (%d)</source>
        <translation>Confirm Movements (%d)</translation>
    </message>
    <message id="Cuenta de cobro">
        <source>Cuenta de cobro</source>
        <translation>Paying account</translation>
    </message>
    <message id="Descargar de:">
        <source>Descargar de:</source>
        <translation>Take from:</translation>
    </message>
    <message id="Descargar puntos de">
        <source>Descargar puntos de</source>
        <translation>Take points from</translation>
    </message>
    <message id="Descripción del artículo">
        <source>Descripción del artículo</source>
        <translation>Item description</translation>
    </message>
    <message id="Desglose del Ticket">
        <source>Desglose del Ticket</source>
        <translation>Receipt Breakdown</translation>
    </message>
    <message id="Detalles Generales">
        <source>Detalles Generales</source>
        <translation>General Details</translation>
    </message>
    <message id="Es Gasto Fijo">
        <source>Es Gasto Fijo</source>
        <translation>Fixed Expense</translation>
    </message>
    <message id="Fecha del ticket">
        <source>Fecha del ticket</source>
        <translation>Receipt date</translation>
    </message>
    <message id="Gasto con Tarjeta">
        <source>Gasto con Tarjeta</source>
        <translation>Card Purchase</translation>
    </message>
    <message id="Ingresar a:">
        <source>Ingresar a:</source>
        <translation>Credit to:</translation>
    </message>
    <message id="Ingresar puntos a">
        <source>Ingresar puntos a</source>
        <translation>Credit points to</translation>
    </message>
    <message id="Meses sin intereses: %d">
        <source>Meses sin intereses: %d</source>
        <translation>Interest-free months: %d</translation>
    </message>
    <message id="No se detectaron transacciones en el ticket seleccionado. Asegúrate de que la foto esté bien iluminada y enfocada.">
        <source>No se detectaron transacciones en el ticket seleccionado. Asegúrate de que la foto esté bien iluminada y enfocada.</source>
        <translation>No movements were found on the selected receipt. Make sure the photo is well lit and in focus.</translation>
    </message>
    <message id="No se pudo procesar el ticket.">
        <source>No se pudo procesar el ticket.</source>
        <translation>The receipt could not be processed.</translation>
    </message>
    <message id="Nombre del Establecimiento">
        <source>Nombre del Establecimiento</source>
        <translation>Store Name</translation>
    </message>
    <message id="Nuevo concepto">
        <source>Nuevo concepto</source>
        <translation>New item</translation>
    </message>
    <message id="Pago con Puntos / Descuento">
        <source>Pago con Puntos / Descuento</source>
        <translation>Paid with Points / Discount</translation>
    </message>
    <message id="Pago con Puntos">
        <source>Pago con Puntos</source>
        <translation>Paid with Points</translation>
    </message>
    <message id="Para bonificaciones o puntos ganados">
        <source>Para bonificaciones o puntos ganados</source>
        <translation>For bonuses or points earned</translation>
    </message>
    <message id="Para pagos con puntos/cashback">
        <source>Para pagos con puntos/cashback</source>
        <translation>For payments with points/cashback</translation>
    </message>
    <message id="Puntos Ganados / Bonificación">
        <source>Puntos Ganados / Bonificación</source>
        <translation>Points Earned / Bonus</translation>
    </message>
    <message id="Puntos Ganados">
        <source>Puntos Ganados</source>
        <translation>Points Earned</translation>
    </message>
    <message id="Requiere cuenta">
        <source>Requiere cuenta</source>
        <translation>Needs account</translation>
    </message>
    <message id="Resumen del Ticket">
        <source>Resumen del Ticket</source>
        <translation>Receipt Summary</translation>
    </message>
    <message id="Revisar Ticket">
        <source>Revisar Ticket</source>
        <translation>Review Receipt</translation>
    </message>
    <message id="Se restarán %@ de puntos">
        <source>Se restarán %@ de puntos</source>
        <translation>%@ of points will be taken</translation>
    </message>
    <message id="Se sumarán +%@ de puntos">
        <source>Se sumarán +%@ de puntos</source>
        <translation>+%@ of points will be added</translation>
    </message>
    <message id="Selecciona la cuenta de cashback para descargar puntos">
        <source>Selecciona la cuenta de cashback para descargar puntos</source>
        <translation>Choose the cashback account to take points from</translation>
    </message>
    <message id="Selecciona la cuenta de cashback para ingresar puntos">
        <source>Selecciona la cuenta de cashback para ingresar puntos</source>
        <translation>Choose the cashback account to credit points to</translation>
    </message>
    <message id="Selecciona una cuenta de cobro principal para continuar">
        <source>Selecciona una cuenta de cobro principal para continuar</source>
        <translation>Choose a main paying account to continue</translation>
    </message>
    <message id="Seleccionar categoría">
        <source>Seleccionar categoría</source>
        <translation>Select category</translation>
    </message>
    <message id="Seleccionar">
        <source>Seleccionar</source>
        <translation>Select</translation>
    </message>
    <message id="Sin cuentas">
        <source>Sin cuentas</source>
        <translation>No accounts</translation>
    </message>
    <message id="Tarjeta o efectivo principal (%@)">
        <source>Tarjeta o efectivo principal (%@)</source>
        <translation>Main card or cash (%@)</translation>
    </message>
    <message id="Ticket de Compra">
        <source>Ticket de Compra</source>
        <translation>Purchase Receipt</translation>
    </message>
    <message id="Total Artículos">
        <source>Total Artículos</source>
        <translation>Items Total</translation>
    </message>
    <message id="Total: %@ • Se cobran %@ a tu tarjeta al aplicar %@ con puntos. Además se abonan +%@ a tu cuenta de puntos.">
        <source>Total: %@ • Se cobran %@ a tu tarjeta al aplicar %@ con puntos. Además se abonan +%@ a tu cuenta de puntos.</source>
        <translation>Total: %@ • %@ is charged to your card after applying %@ in points. Also +%@ is credited to your points account.</translation>
    </message>
    <message id="Total: %@ • Se cobran %@ a tu tarjeta al aplicar %@ con puntos.">
        <source>Total: %@ • Se cobran %@ a tu tarjeta al aplicar %@ con puntos.</source>
        <translation>Total: %@ • %@ is charged to your card after applying %@ in points.</translation>
    </message>
    <message id="Usar Categoría Global para Gastos">
        <source>Usar Categoría Global para Gastos</source>
        <translation>Use One Category for Purchases</translation>
    </message>
    <message id="Resumen oficial detectado: Cargos %@ • Abonos %@">
        <source>Resumen oficial detectado: Cargos %@ • Abonos %@</source>
        <translation>Official summary detected: Charges %@ • Credits %@</translation>
    </message>
    <message id="Cargos (%d)">
        <source>Cargos (%d)</source>
        <translation>Charges (%d)</translation>
    </message>
    <message id="Abonos (%d)">
        <source>Abonos (%d)</source>
        <translation>Credits (%d)</translation>
    </message>
    <message id="Selecciona la cuenta del estado de cuenta para continuar">
        <source>Selecciona la cuenta del estado de cuenta para continuar</source>
        <translation>Choose the statement's account to continue</translation>
    </message>
    <message id="Asigna la cuenta vinculada en las transferencias para continuar">
        <source>Asigna la cuenta vinculada en las transferencias para continuar</source>
        <translation>Assign the linked account on the transfers to continue</translation>
    </message>
    <message id="Sugerencia IA: %@">
        <source>Sugerencia IA: %@</source>
        <translation>AI suggestion: %@</translation>
    </message>
    <message id="Movimientos guardados: %d.">
        <source>Movimientos guardados: %d.</source>
        <translation>Movements saved: %d.</translation>
    </message>
    <message id="Ya estaban guardados y se omitieron: %d.">
        <source>Ya estaban guardados y se omitieron: %d.</source>
        <translation>Already saved and skipped: %d.</translation>
    </message>
    <message id="Cuenta vinculada">
        <source>Cuenta vinculada</source>
        <translation>Linked account</translation>
    </message>
    <message id="Sin categorías">
        <source>Sin categorías</source>
        <translation>No categories</translation>
    </message>
    <message id="Seleccionar cuenta...">
        <source>Seleccionar cuenta...</source>
        <translation>Select account...</translation>
    </message>
    <message id="Revisar Estado de Cuenta">
        <source>Revisar Estado de Cuenta</source>
        <translation>Review Bank Statement</translation>
    </message>
    <message id="Marcar todos como Cargos">
        <source>Marcar todos como Cargos</source>
        <translation>Mark All as Charges</translation>
    </message>
    <message id="Marcar todos como Abonos">
        <source>Marcar todos como Abonos</source>
        <translation>Mark All as Credits</translation>
    </message>
    <message id="Invertir tipos (Cargos ↔ Abonos)">
        <source>Invertir tipos (Cargos ↔ Abonos)</source>
        <translation>Swap Types (Charges ↔ Credits)</translation>
    </message>
    <message id="Cuenta para el Estado de Cuenta">
        <source>Cuenta para el Estado de Cuenta</source>
        <translation>Statement Account</translation>
    </message>
    <message id="Guardar Movimientos">
        <source>Guardar Movimientos</source>
        <translation>Save Movements</translation>
    </message>
    <message id="Movimientos guardados">
        <source>Movimientos guardados</source>
        <translation>Movements saved</translation>
    </message>
    <message id="{count, plural, one {Se encontró # movimiento} other {Se encontraron # movimientos}}">
        <source>{count, plural, one {Se encontró # movimiento} other {Se encontraron # movimientos}}</source>
        <translation>{count, plural, one {# transaction found} other {# transactions found}}</translation>
    </message>
    <message id="{count, plural, one {# concepto} other {# conceptos}}">
        <source>{count, plural, one {# concepto} other {# conceptos}}</source>
        <translation>{count, plural, one {# item} other {# items}}</translation>
    </message>
</context>
</TS>
