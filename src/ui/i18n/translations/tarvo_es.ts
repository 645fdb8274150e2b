<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>Tarvo</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>Acceso concedido</translation>
    </message>
    <message>
        <source>Add App…</source>
        <translation>Añadir app…</translation>
    </message>
    <message>
        <source>Adjust everything in Settings, from the Tarvo icon in the system tray.</source>
        <translation>Ajústalo todo en Ajustes, desde el icono de Tarvo en la bandeja del sistema.</translation>
    </message>
    <message>
        <source>Allow Accessibility access</source>
        <translation>Permitir el acceso de accesibilidad</translation>
    </message>
    <message>
        <source>Allow Access…</source>
        <translation>Permitir acceso…</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Aplicaciones</translation>
    </message>
    <message>
        <source>Arrange windows with two fingers on the touchpad.</source>
        <translation>Organiza las ventanas con dos dedos en el panel táctil.</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>Abajo a la izquierda</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>Abajo a la derecha</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>Comprobar de nuevo</translation>
    </message>
    <message>
        <source>Check for Updates Automatically</source>
        <translation>Buscar actualizaciones automáticamente</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>Choose a window for this side</source>
        <translation>Elige una ventana para este lado</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Esquinas</translation>
    </message>
    <message>
        <source>Cycle Sizes</source>
        <translation>Alternar tamaños</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Apps excluidas</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Funciones</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Gesture zone at the top</source>
        <translation>Zona de gestos superior</translation>
    </message>
    <message>
        <source>Gestures</source>
        <translation>Gestos</translation>
    </message>
    <message>
        <source>Gestures and dragging to screen edges are off in these apps, e.g. browsers where you scroll through tabs. The menu still works.</source>
        <translation>Los gestos y el arrastre a los bordes de la pantalla están desactivados en estas apps, p. ej. navegadores en los que te desplazas por pestañas. El menú sigue funcionando.</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Halves</source>
        <translation>Mitades</translation>
    </message>
    <message>
        <source>Haptic Feedback</source>
        <translation>Respuesta háptica</translation>
    </message>
    <message>
        <source>Haptic feedback has no effect here: X11 desktops have no haptic device.</source>
        <translation>La respuesta háptica no tiene efecto aquí: los escritorios X11 no tienen dispositivo háptico.</translation>
    </message>
    <message>
        <source>How far you swipe before a window moves, how far to swipe to throw it to another display, and how much of a window&apos;s top counts as its title bar.</source>
        <translation>Cuánto deslizas antes de que una ventana se mueva, cuánto hay que deslizar para lanzarla a otra pantalla y qué parte superior de una ventana cuenta como su barra de título.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Larga</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>No excluded apps</source>
        <translation>Ninguna app excluida</translation>
    </message>
    <message>
        <source>Or drag a window to the left, right or bottom screen edge.</source>
        <translation>O arrastra una ventana al borde izquierdo, derecho o inferior de la pantalla.</translation>
    </message>
    <message>
        <source>Pinch out to maximize, pinch in to center.</source>
        <translation>Separa los dedos para maximizar y júntalos para centrar.</translation>
    </message>
    <message>
        <source>Pinch to Maximize &amp; Center</source>
        <translation>Pellizcar para maximizar y centrar</translation>
    </message>
    <message>
        <source>Press esc to close</source>
        <translation>Pulsa Esc para cerrar</translation>
    </message>
    <message>
        <source>Put the pointer on a window&apos;s title bar and swipe with two fingers.</source>
        <translation>Pon el puntero en la barra de título de una ventana y desliza con dos dedos.</translation>
    </message>
    <message>
        <source>Quit Tarvo</source>
        <translation>Salir de Tarvo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restaurar valores predeterminados</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Corta</translation>
    </message>
    <message>
        <source>Show Welcome Again…</source>
        <translation>Volver a mostrar la bienvenida…</translation>
    </message>
    <message>
        <source>Snap Assistant</source>
        <translation>Asistente de acoplamiento</translation>
    </message>
    <message>
        <source>Swap Windows</source>
        <translation>Intercambiar ventanas</translation>
    </message>
    <message>
        <source>Swipe again the same way to cycle through sizes.</source>
        <translation>Vuelve a deslizar en la misma dirección para alternar tamaños.</translation>
    </message>
    <message>
        <source>Swipe diagonally: corner</source>
        <translation>Desliza en diagonal: esquina</translation>
    </message>
    <message>
        <source>Swipe distance</source>
        <translation>Distancia de deslizamiento</translation>
    </message>
    <message>
        <source>Swipe left: left half</source>
        <translation>Desliza a la izquierda: mitad izquierda</translation>
    </message>
    <message>
        <source>Swipe right: right half</source>
        <translation>Desliza a la derecha: mitad derecha</translation>
    </message>
    <message>
        <source>Swipe up: maximize</source>
        <translation>Desliza hacia arriba: maximizar</translation>
    </message>
    <message>
        <source>Tarvo</source>
        <translation>Tarvo</translation>
    </message>
    <message>
        <source>Tarvo Settings</source>
        <translation>Ajustes de Tarvo</translation>
    </message>
    <message>
        <source>Tarvo can&apos;t control windows yet</source>
        <translation>Tarvo aún no puede controlar las ventanas</translation>
    </message>
    <message>
        <source>Tarvo cannot arrange windows yet</source>
        <translation>Tarvo aún no puede organizar las ventanas</translation>
    </message>
    <message>
        <source>Tarvo needs an X11 session, XInput 2.2 or later and a window manager that follows EWMH. Gestures start by themselves once these are in place.</source>
        <translation>Tarvo necesita una sesión X11, XInput 2.2 o posterior y un gestor de ventanas que siga EWMH. Los gestos se activan solos en cuanto todo esté listo.</translation>
    </message>
    <message>
        <source>Tarvo needs it only to move and resize windows.</source>
        <translation>Tarvo solo lo necesita para mover y redimensionar ventanas.</translation>
    </message>
    <message>
        <source>Tarvo works in an X11 session with XInput 2.2 or later and a window manager that supports EWMH. Provide what is missing, then check again.</source>
        <translation>Tarvo funciona en una sesión X11 con XInput 2.2 o posterior y un gestor de ventanas compatible con EWMH. Añade lo que falta y vuelve a comprobarlo.</translation>
    </message>
    <message>
        <source>This desktop does not let Tarvo arrange windows.</source>
        <translation>Este escritorio no permite que Tarvo organice las ventanas.</translation>
    </message>
    <message>
        <source>Throw distance</source>
        <translation>Distancia de lanzamiento</translation>
    </message>
    <message>
        <source>Throw to Other Display</source>
        <translation>Lanzar a otra pantalla</translation>
    </message>
    <message>
        <source>Title bar</source>
        <translation>Barra de título</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>Arriba a la izquierda</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>Arriba a la derecha</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Welcome to Tarvo</source>
        <translation>Bienvenido a Tarvo</translation>
    </message>
    <message>
        <source>What is missing: %1</source>
        <translation>Falta: %1</translation>
    </message>
    <message>
        <source>With toolbar</source>
        <translation>Con barra de herramientas</translation>
    </message>
</context>
</TS>
