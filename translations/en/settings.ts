<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Configuración">
        <source>Configuración</source>
        <translation>Settings</translation>
    </message>
    <message id="Preferencias">
        <source>Preferencias</source>
        <translation>Preferences</translation>
    </message>
    <message id="Wallet y Atajos">
        <source>Wallet y Atajos</source>
        <translation>Wallet &amp; Shortcuts</translation>
    </message>
    <message id="Divisa Principal">
        <source>Divisa Principal</source>
        <translation>Main Currency</translation>
    </message>
    <message id="Idioma">
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
    <message id="Por defecto">
        <source>Por defecto</source>
        <translation>Default</translation>
    </message>
    <message id="Inteligencia Artificial">
        <source>Inteligencia Artificial</source>
        <translation>Artificial Intelligence</translation>
    </message>
    <message id="Método de entrada">
        <source>Método de entrada</source>
        <translation>Input Method</translation>
    </message>
    <message id="Teclado">
        <source>Teclado</source>
        <translation>Keyboard</translation>
    </message>
    <message id="Micrófono">
        <source>Micrófono</source>
        <translation>Microphone</translation>
    </message>
    <message id="El asistente responde en este equipo: tus preguntas y tus datos financieros no salen de él.">
        <source>El asistente responde en este equipo: tus preguntas y tus datos financieros no salen de él.</source>
        <translation>The assistant answers on this computer: your questions and your financial data never leave it.</translation>
    </message>
    <message id="Tus preguntas y el contexto financiero que necesitan se envían por HTTPS al modelo en la nube configurado.">
        <source>Tus preguntas y el contexto financiero que necesitan se envían por HTTPS al modelo en la nube configurado.</source>
        <translation>Your questions and the financial context they need are sent over HTTPS to the configured cloud model.</translation>
    </message>
    <message id="Tus preguntas y el contexto financiero que necesitan se envían por HTTPS al modelo en la nube configurado (%1).">
        <source>Tus preguntas y el contexto financiero que necesitan se envían por HTTPS al modelo en la nube configurado (%1).</source>
        <translation>Your questions and the financial context they need are sent over HTTPS to the configured cloud model (%1).</translation>
    </message>
    <message id="Personalización y Apariencia">
        <source>Personalización y Apariencia</source>
        <translation>Personalization &amp; Appearance</translation>
    </message>
    <message id="Privacidad y Seguridad">
        <source>Privacidad y Seguridad</source>
        <translation>Privacy &amp; Security</translation>
    </message>
    <message id="Datos y Respaldo">
        <source>Datos y Respaldo</source>
        <translation>Data &amp; Backup</translation>
    </message>
    <message id="Más">
        <source>Más</source>
        <translation>More</translation>
    </message>
    <message id="Ayuda e Información">
        <source>Ayuda e Información</source>
        <translation>Help &amp; Information</translation>
    </message>
    <message id="Calificar ${applicationName} en App Store">
        <source>Calificar ${applicationName} en App Store</source>
        <translation>Rate ${applicationName} on the App Store</translation>
    </message>
    <message id="Sugerencias y Reporte de Errores">
        <source>Sugerencias y Reporte de Errores</source>
        <translation>Suggestions &amp; Bug Reports</translation>
    </message>
    <message id="Tutorial de Uso">
        <source>Tutorial de Uso</source>
        <translation>How-To Tutorial</translation>
    </message>
    <message id="Versión">
        <source>Versión</source>
        <translation>Version</translation>
    </message>
    <message id="Términos de Uso">
        <source>Términos de Uso</source>
        <translation>Terms of Use</translation>
    </message>
    <message id="Política de Privacidad">
        <source>Política de Privacidad</source>
        <translation>Privacy Policy</translation>
    </message>
    <message id="No se pudo abrir el correo">
        <source>No se pudo abrir el correo</source>
        <translation>Could not open mail</translation>
    </message>
    <message id="Copiar Correo">
        <source>Copiar Correo</source>
        <translation>Copy Email</translation>
    </message>
    <message id="Por favor escribe directamente a %@ para enviar tus comentarios o reportes de ${applicationName}.">
        <source>Por favor escribe directamente a %@ para enviar tus comentarios o reportes de ${applicationName}.</source>
        <translation>Please write directly to %@ to send your feedback or reports about ${applicationName}.</translation>
    </message>
    <message id="${applicationName} - Sugerencia o Reporte de Error">
        <source>${applicationName} - Sugerencia o Reporte de Error</source>
        <translation>${applicationName} - Suggestion or Bug Report</translation>
    </message>
    <message id="Hola equipo de ${applicationName},">
        <source>Hola equipo de ${applicationName},</source>
        <translation>Hello ${applicationName} team,</translation>
    </message>
    <message id="Escribe aquí tu sugerencia, duda o descripción del error que encontraste:">
        <source>Escribe aquí tu sugerencia, duda o descripción del error que encontraste:</source>
        <translation>Write your suggestion, question or a description of the error you found here:</translation>
    </message>
    <message id="Información de diagnóstico:">
        <source>Información de diagnóstico:</source>
        <translation>Diagnostic information:</translation>
    </message>
    <message id="App">
        <source>App</source>
        <translation>App</translation>
    </message>
    <message id="Dispositivo">
        <source>Dispositivo</source>
        <translation>Device</translation>
    </message>
    <message id="Pantalla de inicio en multitarea">
        <source>Pantalla de inicio en multitarea</source>
        <translation>Splash Screen in Multitasking</translation>
    </message>
    <message id="Muestra la pantalla de inicio al entrar a la multitarea para proteger tu información.">
        <source>Muestra la pantalla de inicio al entrar a la multitarea para proteger tu información.</source>
        <translation>Shows the splash screen when entering multitasking to protect your information.</translation>
    </message>
    <message id="Ocultar montos por proximidad">
        <source>Ocultar montos por proximidad</source>
        <translation>Hide Amounts by Proximity</translation>
    </message>
    <message id="Acerca tu mano al sensor de proximidad para ocultar los valores monetarios. Acércala de nuevo para mostrarlos.">
        <source>Acerca tu mano al sensor de proximidad para ocultar los valores monetarios. Acércala de nuevo para mostrarlos.</source>
        <translation>Bring your hand close to the proximity sensor to hide monetary values. Bring it close again to show them.</translation>
    </message>
    <message id="Este equipo no tiene sensor de proximidad.">
        <source>Este equipo no tiene sensor de proximidad.</source>
        <translation>This computer has no proximity sensor.</translation>
    </message>
    <message id="Ocultar al girar fuera de visión">
        <source>Ocultar al girar fuera de visión</source>
        <translation>Hide When Turned Away</translation>
    </message>
    <message id="Oculta los valores al girar el teléfono fuera de tu vista, adaptándose si estás de lado o boca arriba.">
        <source>Oculta los valores al girar el teléfono fuera de tu vista, adaptándose si estás de lado o boca arriba.</source>
        <translation>Hides values when you turn the phone away from view, adapting whether you are lying on your side or face up.</translation>
    </message>
    <message id="Este equipo no tiene sensor de movimiento.">
        <source>Este equipo no tiene sensor de movimiento.</source>
        <translation>This computer has no motion sensor.</translation>
    </message>
    <message id="Personaliza el color de acento principal de toda la aplicación.">
        <source>Personaliza el color de acento principal de toda la aplicación.</source>
        <translation>Customize the main accent color of the whole app.</translation>
    </message>
    <message id="Color del Tema">
        <source>Color del Tema</source>
        <translation>Theme Color</translation>
    </message>
    <message id="Ver Todos">
        <source>Ver Todos</source>
        <translation>See All</translation>
    </message>
    <message id="Efectos Visuales">
        <source>Efectos Visuales</source>
        <translation>Visual Effects</translation>
    </message>
    <message id="Efecto de Inclinación en Tarjetas">
        <source>Efecto de Inclinación en Tarjetas</source>
        <translation>Card Tilt Effect</translation>
    </message>
    <message id="Añade una inclinación dinámica con efecto 3D al interactuar con tus tarjetas de cuentas.">
        <source>Añade una inclinación dinámica con efecto 3D al interactuar con tus tarjetas de cuentas.</source>
        <translation>Adds a dynamic 3D tilt when you interact with your account cards.</translation>
    </message>
    <message id="Colores de Tema">
        <source>Colores de Tema</source>
        <translation>Theme Colors</translation>
    </message>
    <message id="Buscar color...">
        <source>Buscar color...</source>
        <translation>Search color...</translation>
    </message>
    <message id="Estándar">
        <source>Estándar</source>
        <translation>Standard</translation>
    </message>
    <message id="Verde">
        <source>Verde</source>
        <translation>Green</translation>
    </message>
    <message id="Azul">
        <source>Azul</source>
        <translation>Blue</translation>
    </message>
    <message id="Morado">
        <source>Morado</source>
        <translation>Purple</translation>
    </message>
    <message id="Rosa">
        <source>Rosa</source>
        <translation>Pink</translation>
    </message>
    <message id="Naranja">
        <source>Naranja</source>
        <translation>Orange</translation>
    </message>
    <message id="Amarillo">
        <source>Amarillo</source>
        <translation>Yellow</translation>
    </message>
    <message id="Rojo">
        <source>Rojo</source>
        <translation>Red</translation>
    </message>
</context>
</TS>
