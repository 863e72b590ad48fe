<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Analizando archivo...">
        <source>Analizando archivo...</source>
        <translation>Analyzing file...</translation>
    </message>
    <message id="Error al restaurar">
        <source>Error al restaurar</source>
        <translation>Restore failed</translation>
    </message>
    <message id="Ocurrió un error inesperado al restaurar los datos del respaldo.">
        <source>Ocurrió un error inesperado al restaurar los datos del respaldo.</source>
        <translation>An unexpected error occurred while restoring the backup data.</translation>
    </message>
    <message id="Archivos de datos">
        <source>Archivos de datos</source>
        <translation>Data files</translation>
    </message>
    <message id="Error de selección">
        <source>Error de selección</source>
        <translation>Selection error</translation>
    </message>
    <message id="Error al leer archivo">
        <source>Error al leer archivo</source>
        <translation>Could not read the file</translation>
    </message>
    <message id="No se pudo acceder al archivo seleccionado:">
        <source>No se pudo acceder al archivo seleccionado:</source>
        <translation>The selected file could not be accessed:</translation>
    </message>
    <message id="Archivo no reconocido">
        <source>Archivo no reconocido</source>
        <translation>File not recognized</translation>
    </message>
    <message id="No se pudo reconocer el archivo como un respaldo de la app ni como un archivo de datos válido para importar.">
        <source>No se pudo reconocer el archivo como un respaldo de la app ni como un archivo de datos válido para importar.</source>
        <translation>The file could not be recognized as an app backup or as a valid data file to import.</translation>
    </message>
    <message id="No se pudo abrir la base de datos.">
        <source>No se pudo abrir la base de datos.</source>
        <translation>The database could not be opened.</translation>
    </message>
    <message id="%d movimientos listos para importar">
        <source>%d movimientos listos para importar</source>
        <translation>%d transactions ready to import</translation>
    </message>
    <message id="%d ya estaban registrados y se omitirán">
        <source>%d ya estaban registrados y se omitirán</source>
        <translation>%d were already recorded and will be skipped</translation>
    </message>
    <message id="¡Copia de seguridad restaurada con éxito!">
        <source>¡Copia de seguridad restaurada con éxito!</source>
        <translation>Backup restored successfully!</translation>
    </message>
    <message id="Restauración Exitosa">
        <source>Restauración Exitosa</source>
        <translation>Restore Complete</translation>
    </message>
    <message id="Tus datos han sido restaurados correctamente. Puedes avanzar para revisar tus cuentas.">
        <source>Tus datos han sido restaurados correctamente. Puedes avanzar para revisar tus cuentas.</source>
        <translation>Your data has been restored. You can move on to review your accounts.</translation>
    </message>
    <message id="Archivos CSV">
        <source>Archivos CSV</source>
        <translation>CSV files</translation>
    </message>
    <message id="Respaldos">
        <source>Respaldos</source>
        <translation>Backups</translation>
    </message>
    <message id="Archivo no válido">
        <source>Archivo no válido</source>
        <translation>Invalid file</translation>
    </message>
    <message id="No se pudo interpretar el archivo de copia de seguridad seleccionado.">
        <source>No se pudo interpretar el archivo de copia de seguridad seleccionado.</source>
        <translation>The selected backup file could not be read.</translation>
    </message>
    <message id="Error de archivo">
        <source>Error de archivo</source>
        <translation>File error</translation>
    </message>
    <message id="Ver Introducción de ${applicationName}">
        <source>Ver Introducción de ${applicationName}</source>
        <translation>View the ${applicationName} Introduction</translation>
    </message>
    <message id="Continuar">
        <source>Continuar</source>
        <translation>Continue</translation>
    </message>
    <message id="Ver mi diagnóstico financiero">
        <source>Ver mi diagnóstico financiero</source>
        <translation>See my financial checkup</translation>
    </message>
    <message id="Importar datos">
        <source>Importar datos</source>
        <translation>Import data</translation>
    </message>
    <message id="Omitir">
        <source>Omitir</source>
        <translation>Skip</translation>
    </message>
    <message id="Importar Datos">
        <source>Importar Datos</source>
        <translation>Import Data</translation>
    </message>
    <message id="Importar">
        <source>Importar</source>
        <translation>Import</translation>
    </message>
    <message id="Bienvenido a ${applicationName}">
        <source>Bienvenido a ${applicationName}</source>
        <translation>Welcome to ${applicationName}</translation>
    </message>
    <message id="Toma el control real de tu dinero, sin sorpresas a fin de mes.">
        <source>Toma el control real de tu dinero, sin sorpresas a fin de mes.</source>
        <translation>Take real control of your money, with no surprises at the end of the month.</translation>
    </message>
    <message id="Deja de adivinar cuánto puedes gastar. ${applicationName} separa tu dinero disponible de tus deudas para darte claridad absoluta todos los días.">
        <source>Deja de adivinar cuánto puedes gastar. ${applicationName} separa tu dinero disponible de tus deudas para darte claridad absoluta todos los días.</source>
        <translation>Stop guessing how much you can spend. ${applicationName} separates your available money from your debts to give you complete clarity every day.</translation>
    </message>
    <message id="Tu liquidez sin engaños">
        <source>Tu liquidez sin engaños</source>
        <translation>Your real liquidity</translation>
    </message>
    <message id="Conoce cuánto dinero tienes libre hoy mismo en débito y efectivo, sin revolverlo con lo que le debas al banco.">
        <source>Conoce cuánto dinero tienes libre hoy mismo en débito y efectivo, sin revolverlo con lo que le debas al banco.</source>
        <translation>Know how much money you have free today in debit and cash, without mixing it with what you owe the bank.</translation>
    </message>
    <message id="Adelántate al futuro">
        <source>Adelántate al futuro</source>
        <translation>Get ahead of the future</translation>
    </message>
    <message id="Automatiza tu sueldo, renta y suscripciones para saber exactamente con cuánto dinero vas a cerrar el mes antes de gastarlo.">
        <source>Automatiza tu sueldo, renta y suscripciones para saber exactamente con cuánto dinero vas a cerrar el mes antes de gastarlo.</source>
        <translation>Automate your salary, rent and subscriptions to know exactly how much money you will end the month with before you spend it.</translation>
    </message>
    <message id="Presupuestos y Metas claras">
        <source>Presupuestos y Metas claras</source>
        <translation>Clear Budgets and Goals</translation>
    </message>
    <message id="Ponle límites inteligentes a tus gastos diarios y construye tus ahorros paso a paso sin sacrificar tu paz mental.">
        <source>Ponle límites inteligentes a tus gastos diarios y construye tus ahorros paso a paso sin sacrificar tu paz mental.</source>
        <translation>Put smart limits on your daily spending and build your savings step by step without sacrificing your peace of mind.</translation>
    </message>
    <message id="Inteligencia Financiera 100% Privada">
        <source>Inteligencia Financiera 100% Privada</source>
        <translation>100% Private Financial Intelligence</translation>
    </message>
    <message id="Analiza tus hábitos, recibe alertas antes de sobregirarte y hazle preguntas a tu asistente sin que tus datos salgan de tu dispositivo.">
        <source>Analiza tus hábitos, recibe alertas antes de sobregirarte y hazle preguntas a tu asistente sin que tus datos salgan de tu dispositivo.</source>
        <translation>Analyze your habits, get alerts before you overspend and ask your assistant questions without your data leaving your device.</translation>
    </message>
    <message id="Tomar el control">
        <source>Tomar el control</source>
        <translation>Take control</translation>
    </message>
    <message id="¿Tienes datos previos?">
        <source>¿Tienes datos previos?</source>
        <translation>Do you have existing data?</translation>
    </message>
    <message id="Puedes importar tus movimientos de otra app o archivo (CSV, JSON o XML), o comenzar totalmente desde cero.">
        <source>Puedes importar tus movimientos de otra app o archivo (CSV, JSON o XML), o comenzar totalmente desde cero.</source>
        <translation>You can import your transactions from another app or file (CSV, JSON or XML), or start completely from scratch.</translation>
    </message>
    <message id="Seleccionar archivo CSV">
        <source>Seleccionar archivo CSV</source>
        <translation>Select CSV file</translation>
    </message>
    <message id="Seleccionar archivo de respaldo">
        <source>Seleccionar archivo de respaldo</source>
        <translation>Select backup file</translation>
    </message>
    <message id="Primero lo primero:&#10;¿Dónde está tu dinero hoy?">
        <source>Primero lo primero:&#10;¿Dónde está tu dinero hoy?</source>
        <translation>First things first:&#10;Where is your money today?</translation>
    </message>
    <message id="Agrega tu cuenta principal de uso diario (débito o efectivo) y tu tarjeta de crédito más usada. No necesitas poner todas ahorita, solo lo básico para calcular tu liquidez real en segundos.">
        <source>Agrega tu cuenta principal de uso diario (débito o efectivo) y tu tarjeta de crédito más usada. No necesitas poner todas ahorita, solo lo básico para calcular tu liquidez real en segundos.</source>
        <translation>Add your main everyday account (debit or cash) and your most used credit card. You don't need to add them all right now, just the basics to work out your real liquidity in seconds.</translation>
    </message>
    <message id="+ Agregar&#10;Débito / Efectivo">
        <source>+ Agregar&#10;Débito / Efectivo</source>
        <translation>+ Add&#10;Debit / Cash</translation>
    </message>
    <message id="+ Agregar&#10;Tarjeta de Crédito">
        <source>+ Agregar&#10;Tarjeta de Crédito</source>
        <translation>+ Add&#10;Credit Card</translation>
    </message>
    <message id="Atajos Rápidos">
        <source>Atajos Rápidos</source>
        <translation>Quick Shortcuts</translation>
    </message>
    <message id="Cuentas Registradas">
        <source>Cuentas Registradas</source>
        <translation>Registered Accounts</translation>
    </message>
    <message id="pts">
        <source>pts</source>
        <translation>pts</translation>
    </message>
    <message id="Que ningún cobro te vuelva a agarrar en curva">
        <source>Que ningún cobro te vuelva a agarrar en curva</source>
        <translation>Never get caught off guard by a charge again</translation>
    </message>
    <message id="Registra al menos un ingreso esperado (como tu nómina) y un pago fijo del mes (renta, gimnasio, streaming o meses sin intereses). ${applicationName} los proyectará automáticamente para avisarte cuánto dinero te quedará libre.">
        <source>Registra al menos un ingreso esperado (como tu nómina) y un pago fijo del mes (renta, gimnasio, streaming o meses sin intereses). ${applicationName} los proyectará automáticamente para avisarte cuánto dinero te quedará libre.</source>
        <translation>Record at least one expected income (like your salary) and one fixed monthly payment (rent, gym, streaming or interest-free instalments). ${applicationName} will project them automatically to tell you how much money you will have left.</translation>
    </message>
    <message id="¡Listo! ${applicationName} ya está calculando tu proyección de este mes">
        <source>¡Listo! ${applicationName} ya está calculando tu proyección de este mes</source>
        <translation>Done! ${applicationName} is already working out this month's projection</translation>
    </message>
    <message id="Plantillas Sugeridas">
        <source>Plantillas Sugeridas</source>
        <translation>Suggested Templates</translation>
    </message>
    <message id="Compromisos Registrados">
        <source>Compromisos Registrados</source>
        <translation>Registered Commitments</translation>
    </message>
    <message id="Agregar Movimiento Fijo">
        <source>Agregar Movimiento Fijo</source>
        <translation>Add Fixed Movement</translation>
    </message>
    <message id="Sueldo / Nómina">
        <source>Sueldo / Nómina</source>
        <translation>Salary / Payroll</translation>
    </message>
    <message id="Renta / Hipoteca">
        <source>Renta / Hipoteca</source>
        <translation>Rent / Mortgage</translation>
    </message>
    <message id="Luz / Electricidad">
        <source>Luz / Electricidad</source>
        <translation>Power / Electricity</translation>
    </message>
    <message id="Agua">
        <source>Agua</source>
        <translation>Water</translation>
    </message>
    <message id="Gas">
        <source>Gas</source>
        <translation>Gas</translation>
    </message>
    <message id="Internet">
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message id="Plan Celular">
        <source>Plan Celular</source>
        <translation>Phone Plan</translation>
    </message>
    <message id="Gimnasio">
        <source>Gimnasio</source>
        <translation>Gym</translation>
    </message>
    <message id="Presupuestos Definidos (%d)">
        <source>Presupuestos Definidos (%d)</source>
        <translation>Budgets Set (%d)</translation>
    </message>
    <message id="Objetivos Fijados (%d)">
        <source>Objetivos Fijados (%d)</source>
        <translation>Goals Set (%d)</translation>
    </message>
    <message id="Define tus Presupuestos">
        <source>Define tus Presupuestos</source>
        <translation>Set Your Budgets</translation>
    </message>
    <message id="Establece límites mensuales para categorías clave como Alimentos, Transporte o Entretenimiento.">
        <source>Establece límites mensuales para categorías clave como Alimentos, Transporte o Entretenimiento.</source>
        <translation>Set monthly limits for key categories such as Food, Transport or Entertainment.</translation>
    </message>
    <message id="Sin presupuestos asignados">
        <source>Sin presupuestos asignados</source>
        <translation>No budgets set</translation>
    </message>
    <message id="Fijar un presupuesto te ayuda a saber con exactitud cuánto puedes gastar sin comprometer tus ahorros.">
        <source>Fijar un presupuesto te ayuda a saber con exactitud cuánto puedes gastar sin comprometer tus ahorros.</source>
        <translation>A budget tells you exactly how much you can spend without putting your savings at risk.</translation>
    </message>
    <message id="Crear Mi Primer Presupuesto">
        <source>Crear Mi Primer Presupuesto</source>
        <translation>Create My First Budget</translation>
    </message>
    <message id="Agregar otro">
        <source>Agregar otro</source>
        <translation>Add another</translation>
    </message>
    <message id="Tus Metas y Objetivos">
        <source>Tus Metas y Objetivos</source>
        <translation>Your Goals</translation>
    </message>
    <message id="¿Ahorras para unas vacaciones, fondo de emergencia o dar el enganche de una casa? Fija tus metas para mantener la motivación.">
        <source>¿Ahorras para unas vacaciones, fondo de emergencia o dar el enganche de una casa? Fija tus metas para mantener la motivación.</source>
        <translation>Saving for a holiday, an emergency fund or a down payment on a home? Set your goals to stay motivated.</translation>
    </message>
    <message id="Aún no has fijado objetivos">
        <source>Aún no has fijado objetivos</source>
        <translation>You have not set any goals yet</translation>
    </message>
    <message id="Asignar dinero a metas específicas te ayuda a evitar gastar en impulsos y alcanzar tus sueños financieros más rápido.">
        <source>Asignar dinero a metas específicas te ayuda a evitar gastar en impulsos y alcanzar tus sueños financieros más rápido.</source>
        <translation>Putting money towards specific goals helps you avoid impulse spending and reach your financial dreams sooner.</translation>
    </message>
    <message id="Crear Objetivo de Ahorro">
        <source>Crear Objetivo de Ahorro</source>
        <translation>Create Savings Goal</translation>
    </message>
    <message id="% completado">
        <source>% completado</source>
        <translation>% complete</translation>
    </message>
    <message id="¡Todo Listo!">
        <source>¡Todo Listo!</source>
        <translation>All Set!</translation>
    </message>
    <message id="Has configurado los cimientos de tu salud financiera. ${applicationName} está preparado para acompañarte a cumplir tus metas.">
        <source>Has configurado los cimientos de tu salud financiera. ${applicationName} está preparado para acompañarte a cumplir tus metas.</source>
        <translation>You have laid the foundations of your financial health. ${applicationName} is ready to help you reach your goals.</translation>
    </message>
    <message id="Consejos para empezar">
        <source>Consejos para empezar</source>
        <translation>Tips to get started</translation>
    </message>
    <message id="Comenzar desde cero">
        <source>Comenzar desde cero</source>
        <translation>Start from scratch</translation>
    </message>
    <message id="Configura tus cuentas y presupuestos paso a paso para un registro impecable y personalizado.">
        <source>Configura tus cuentas y presupuestos paso a paso para un registro impecable y personalizado.</source>
        <translation>Set up your accounts and budgets step by step for a clean, personal record.</translation>
    </message>
    <message id="Seleccionado">
        <source>Seleccionado</source>
        <translation>Selected</translation>
    </message>
    <message id="Elegir">
        <source>Elegir</source>
        <translation>Choose</translation>
    </message>
    <message id="Importar CSV / Otra App">
        <source>Importar CSV / Otra App</source>
        <translation>Import CSV / Another App</translation>
    </message>
    <message id="Compatible con exportaciones de Spendee, Wallet, 1Money, Mobills, estados bancarios o Excel.">
        <source>Compatible con exportaciones de Spendee, Wallet, 1Money, Mobills, estados bancarios o Excel.</source>
        <translation>Works with exports from Spendee, Wallet, 1Money, Mobills, bank statements or Excel.</translation>
    </message>
    <message id="Restaurar Copia de Seguridad">
        <source>Restaurar Copia de Seguridad</source>
        <translation>Restore Backup</translation>
    </message>
    <message id="Restaura una copia completa de ${applicationName} (JSON) o archivo estructurado compatible.">
        <source>Restaura una copia completa de ${applicationName} (JSON) o archivo estructurado compatible.</source>
        <translation>Restore a full ${applicationName} backup (JSON) or a compatible structured file.</translation>
    </message>
    <message id="Por ejemplo:">
        <source>Por ejemplo:</source>
        <translation>For example:</translation>
    </message>
    <message id="🏖️ Vacaciones">
        <source>🏖️ Vacaciones</source>
        <translation>🏖️ Holidays</translation>
    </message>
    <message id="🛡️ Emergencias">
        <source>🛡️ Emergencias</source>
        <translation>🛡️ Emergencies</translation>
    </message>
    <message id="🚗 Auto">
        <source>🚗 Auto</source>
        <translation>🚗 Car</translation>
    </message>
    <message id="{count, plural, one {¡# movimiento importado con éxito!} other {¡# movimientos importados con éxito!}}">
        <source>{count, plural, one {¡# movimiento importado con éxito!} other {¡# movimientos importados con éxito!}}</source>
        <translation>{count, plural, one {# transaction imported successfully!} other {# transactions imported successfully!}}</translation>
    </message>
</context>
</TS>
