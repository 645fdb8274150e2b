<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>Tarvo</name>
    <message>
        <source>%1 is not a desktop entry; Tarvo leaves it alone. Remove it to let Tarvo start at login.</source>
        <translation>%1 no es un archivo .desktop; Tarvo no lo toca. Elimínalo para que Tarvo se abra al iniciar sesión.</translation>
    </message>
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
        <source>Cannot create the folder %1</source>
        <translation>No se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>Cannot remove %1: %2</source>
        <translation>No se puede eliminar %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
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
        <source>Check Now</source>
        <translation>Buscar ahora</translation>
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
        <source>Checking for Updates…</source>
        <translation>Buscando actualizaciones…</translation>
    </message>
    <message>
        <source>Choose a window for this side</source>
        <translation>Elige una ventana para este lado</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <source>Downloading Tarvo %1…</source>
        <translation>Descargando Tarvo %1…</translation>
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
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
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
        <source>No program to install Debian packages was found. The verified update is at %1; install it with: sudo apt install %1</source>
        <translation>No se ha encontrado ningún programa para instalar paquetes Debian. La actualización verificada está en %1; instálala con: sudo apt install %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <source>Press Esc to close</source>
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
        <source>Release Notes…</source>
        <translation>Notas de la versión…</translation>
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
        <source>Snap Assist</source>
        <translation>Asistente de acoplamiento</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Actualización de software</translation>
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
        <source>Tarvo %1 is available</source>
        <translation>Tarvo %1 está disponible</translation>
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
        <source>Tarvo cannot read its settings file %1: %2. The default settings apply, and changes last until Tarvo quits.</source>
        <translation>Tarvo no puede leer su archivo de ajustes %1: %2. Se aplican los ajustes predeterminados, y los cambios duran hasta que Tarvo se cierre.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings to %1: %2. Changes last until Tarvo quits.</source>
        <translation>Tarvo no puede guardar sus ajustes en %1: %2. Los cambios duran hasta que Tarvo se cierre.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings: %1 is a symbolic link, which Tarvo does not write through. Changes last until Tarvo quits.</source>
        <translation>Tarvo no puede guardar sus ajustes: %1 es un enlace simbólico, a través del cual Tarvo no escribe. Los cambios duran hasta que Tarvo se cierre.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings: %1 is not a regular file. Changes last until Tarvo quits.</source>
        <translation>Tarvo no puede guardar sus ajustes: %1 no es un archivo normal. Los cambios duran hasta que Tarvo se cierre.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings: %1 is read-only. Changes last until Tarvo quits.</source>
        <translation>Tarvo no puede guardar sus ajustes: %1 es de solo lectura. Los cambios duran hasta que Tarvo se cierre.</translation>
    </message>
    <message>
        <source>Tarvo could not check for updates</source>
        <translation>Tarvo no ha podido buscar actualizaciones</translation>
    </message>
    <message>
        <source>Tarvo could not download the update</source>
        <translation>Tarvo no ha podido descargar la actualización</translation>
    </message>
    <message>
        <source>Tarvo does not read its settings file %1: it is larger than %2 MB. The default settings apply, and changes last until Tarvo quits.</source>
        <translation>Tarvo no lee su archivo de ajustes %1: ocupa más de %2 MB. Se aplican los ajustes predeterminados, y los cambios duran hasta que Tarvo se cierre.</translation>
    </message>
    <message>
        <source>Tarvo fetches updates only over HTTPS (the address must start with https://).</source>
        <translation>Tarvo solo descarga actualizaciones por HTTPS (la dirección debe empezar por https://).</translation>
    </message>
    <message>
        <source>Tarvo has not checked for updates yet.</source>
        <translation>Tarvo aún no ha buscado actualizaciones.</translation>
    </message>
    <message>
        <source>Tarvo is asking the update server whether there is a newer version.</source>
        <translation>Tarvo está preguntando al servidor de actualizaciones si hay una versión más reciente.</translation>
    </message>
    <message>
        <source>Tarvo is up to date</source>
        <translation>Tarvo está actualizado</translation>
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
        <source>Tarvo offers the update once its signature is verified.</source>
        <translation>Tarvo ofrecerá la actualización en cuanto se haya verificado su firma.</translation>
    </message>
    <message>
        <source>Tarvo works in an X11 session with XInput 2.2 or later and a window manager that supports EWMH. Provide what is missing, then check again.</source>
        <translation>Tarvo funciona en una sesión X11 con XInput 2.2 o posterior y un gestor de ventanas compatible con EWMH. Añade lo que falta y vuelve a comprobarlo.</translation>
    </message>
    <message>
        <source>The download from %1 stalled: nothing arrived for %2 seconds.</source>
        <translation>La descarga desde %1 se ha detenido: no ha llegado nada durante %2 segundos.</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read: %1</source>
        <translation>No se puede leer la actualización descargada: %1</translation>
    </message>
    <message>
        <source>The downloaded update does not carry a valid signature.</source>
        <translation>La actualización descargada no lleva una firma válida.</translation>
    </message>
    <message>
        <source>The downloaded update does not have the size the feed announces.</source>
        <translation>La actualización descargada no tiene el tamaño que indica la fuente.</translation>
    </message>
    <message>
        <source>The downloaded update does not match the checksum in the feed.</source>
        <translation>La actualización descargada no coincide con la suma de comprobación de la fuente.</translation>
    </message>
    <message>
        <source>The program&apos;s path cannot be written into a desktop entry (it is not UTF-8 or holds a control character).</source>
        <translation>La ruta del programa no se puede escribir en un archivo .desktop (no es UTF-8 válido o contiene un carácter de control).</translation>
    </message>
    <message>
        <source>The signature checker could not start.</source>
        <translation>No se ha podido iniciar la comprobación de firmas.</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1: %2</source>
        <translation>No se puede guardar la actualización en %1: %2</translation>
    </message>
    <message>
        <source>The update cannot be saved: %1</source>
        <translation>No se puede guardar la actualización: %1</translation>
    </message>
    <message>
        <source>The update feed has no valid &quot;%1&quot;.</source>
        <translation>La fuente de actualizaciones no contiene un «%1» válido.</translation>
    </message>
    <message>
        <source>The update feed is not valid JSON.</source>
        <translation>La fuente de actualizaciones no es un JSON válido.</translation>
    </message>
    <message>
        <source>The update is downloaded and its signature verified. Install opens it in the system&apos;s package installer, which asks for your password.</source>
        <translation>La actualización se ha descargado y su firma se ha verificado. «Instalar» la abre en el instalador de paquetes del sistema, que te pedirá la contraseña.</translation>
    </message>
    <message>
        <source>The update is larger than Tarvo accepts to download.</source>
        <translation>La actualización es más grande de lo que Tarvo acepta descargar.</translation>
    </message>
    <message>
        <source>The update server %1 answered with status %2.</source>
        <translation>El servidor de actualizaciones %1 ha respondido con el estado %2.</translation>
    </message>
    <message>
        <source>The update server %1 closed the connection too early.</source>
        <translation>El servidor de actualizaciones %1 ha cerrado la conexión antes de tiempo.</translation>
    </message>
    <message>
        <source>The update server %1 could not be found.</source>
        <translation>No se ha encontrado el servidor de actualizaciones %1.</translation>
    </message>
    <message>
        <source>The update server %1 could not be reached: %2</source>
        <translation>No se puede acceder al servidor de actualizaciones %1: %2</translation>
    </message>
    <message>
        <source>The update server %1 could not prove its identity (TLS).</source>
        <translation>El servidor de actualizaciones %1 no ha podido demostrar su identidad (TLS).</translation>
    </message>
    <message>
        <source>The update server %1 did not answer in time.</source>
        <translation>El servidor de actualizaciones %1 no ha respondido a tiempo.</translation>
    </message>
    <message>
        <source>The update server %1 redirected again and again (a redirect loop); Tarvo gave up.</source>
        <translation>El servidor de actualizaciones %1 ha redirigido una y otra vez (un bucle de redirecciones); Tarvo se ha rendido.</translation>
    </message>
    <message>
        <source>The update server %1 refused the connection.</source>
        <translation>El servidor de actualizaciones %1 ha rechazado la conexión.</translation>
    </message>
    <message>
        <source>The update server redirected to an address that is not HTTPS; Tarvo does not follow it.</source>
        <translation>El servidor de actualizaciones ha redirigido a una dirección que no es HTTPS; Tarvo no la sigue.</translation>
    </message>
    <message>
        <source>The update server sent more than Tarvo accepts.</source>
        <translation>El servidor de actualizaciones ha enviado más datos de los que Tarvo acepta.</translation>
    </message>
    <message>
        <source>There is no verified update to install.</source>
        <translation>No hay ninguna actualización verificada que instalar.</translation>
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
        <source>Try Again</source>
        <translation>Reintentar</translation>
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
        <source>Version %1 is the newest version.</source>
        <translation>La versión %1 es la más reciente.</translation>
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
    <message>
        <source>You have the newest version.</source>
        <translation>Tienes la versión más reciente.</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>Tienes la versión %1.</translation>
    </message>
    <message>
        <source>no EWMH window manager is running (the root window has no valid _NET_SUPPORTING_WM_CHECK)</source>
        <translation>no hay ningún gestor de ventanas EWMH en ejecución (la ventana raíz no tiene un _NET_SUPPORTING_WM_CHECK válido)</translation>
    </message>
    <message>
        <source>the X server does not offer XInput 2.2 or later, which gestures need</source>
        <translation>el servidor X no ofrece XInput 2.2 o posterior, que los gestos necesitan</translation>
    </message>
    <message>
        <source>the X server stopped answering (no answer within %1 s)</source>
        <translation>el servidor X ha dejado de responder (sin respuesta en %1 s)</translation>
    </message>
    <message>
        <source>the connection to the X server is lost</source>
        <translation>se ha perdido la conexión con el servidor X</translation>
    </message>
    <message>
        <source>the window manager (%1) does not support %2</source>
        <translation>el gestor de ventanas (%1) no admite %2</translation>
    </message>
    <message>
        <source>the window manager does not support %1</source>
        <translation>el gestor de ventanas no admite %1</translation>
    </message>
    <message>
        <source>this is a Wayland session; Tarvo arranges windows in X11 sessions only</source>
        <translation>esta es una sesión de Wayland; Tarvo solo organiza ventanas en sesiones X11</translation>
    </message>
    <message>
        <source>Drag to the Top to Maximize, to a Corner for a Quarter</source>
        <translation>Arrastrar arriba para maximizar, a una esquina para un cuarto</translation>
    </message>
    <message>
        <source>Throw to the Display on the Left</source>
        <translation>Lanzar a la pantalla de la izquierda</translation>
    </message>
    <message>
        <source>Throw to the Display on the Right</source>
        <translation>Lanzar a la pantalla de la derecha</translation>
    </message>
    <message>
        <source>Taken by another program</source>
        <translation>Ya lo usa otro programa</translation>
    </message>
    <message>
        <source>This keyboard has no such key</source>
        <translation>Este teclado no tiene esa tecla</translation>
    </message>
    <message>
        <source>Also set for another action</source>
        <translation>También asignado a otra acción</translation>
    </message>
    <message>
        <source>Press a shortcut…</source>
        <translation>Pulsa un atajo…</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Atajos</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Click a shortcut, then press the keys: Ctrl, Alt or Super with a key. Escape keeps the old one. The shortcuts work in every application.</source>
        <translation>Haz clic en un atajo y pulsa las teclas: Ctrl, Alt o Super con una tecla. Escape conserva el anterior. Los atajos funcionan en todas las aplicaciones.</translation>
    </message>
</context>
</TS>
