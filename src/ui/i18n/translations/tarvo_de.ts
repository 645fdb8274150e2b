<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Tarvo</name>
    <message>
        <source>%1 is not a desktop entry; Tarvo leaves it alone. Remove it to let Tarvo start at login.</source>
        <translation>%1 ist keine .desktop-Datei; Tarvo lässt sie unverändert. Entfernen Sie sie, damit Tarvo beim Anmelden startet.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>Zugriff erteilt</translation>
    </message>
    <message>
        <source>Add App…</source>
        <translation>App hinzufügen …</translation>
    </message>
    <message>
        <source>Adjust everything in Settings, from the Tarvo icon in the system tray.</source>
        <translation>Alles Weitere passen Sie in den Einstellungen an, über das Tarvo-Symbol im Infobereich.</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>Arrange windows with two fingers on the touchpad.</source>
        <translation>Ordnen Sie Fenster mit zwei Fingern auf dem Touchpad an.</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot remove %1: %2</source>
        <translation>%1 kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>Erneut prüfen</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Jetzt suchen</translation>
    </message>
    <message>
        <source>Check for Updates Automatically</source>
        <translation>Automatisch nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
    <message>
        <source>Checking for Updates…</source>
        <translation>Suche nach Aktualisierungen …</translation>
    </message>
    <message>
        <source>Choose a window for this side</source>
        <translation>Wählen Sie ein Fenster für diese Seite</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Ecken</translation>
    </message>
    <message>
        <source>Cycle Sizes</source>
        <translation>Größen durchschalten</translation>
    </message>
    <message>
        <source>Downloading Tarvo %1…</source>
        <translation>Tarvo %1 wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Ausschließen</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Ausgeschlossene Apps</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Funktionen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Gesture zone at the top</source>
        <translation>Gestenbereich oben</translation>
    </message>
    <message>
        <source>Gestures</source>
        <translation>Gesten</translation>
    </message>
    <message>
        <source>Gestures and dragging to screen edges are off in these apps, e.g. browsers where you scroll through tabs. The menu still works.</source>
        <translation>In diesen Apps sind Gesten und das Ziehen an Bildschirmränder aus, z. B. in Browsern, in denen Sie durch Tabs scrollen. Das Menü funktioniert weiterhin.</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Halves</source>
        <translation>Hälften</translation>
    </message>
    <message>
        <source>Haptic Feedback</source>
        <translation>Haptisches Feedback</translation>
    </message>
    <message>
        <source>Haptic feedback has no effect here: X11 desktops have no haptic device.</source>
        <translation>Haptisches Feedback hat hier keine Wirkung: X11-Desktops haben kein haptisches Gerät.</translation>
    </message>
    <message>
        <source>How far you swipe before a window moves, how far to swipe to throw it to another display, and how much of a window&apos;s top counts as its title bar.</source>
        <translation>Wie weit Sie wischen, bevor sich ein Fenster bewegt, wie weit Sie wischen, um es auf einen anderen Bildschirm zu werfen, und wie viel vom oberen Rand eines Fensters als Titelleiste gilt.</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Lang</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>No excluded apps</source>
        <translation>Keine ausgeschlossenen Apps</translation>
    </message>
    <message>
        <source>No program to install Debian packages was found. The verified update is at %1; install it with: sudo apt install %1</source>
        <translation>Es wurde kein Programm zum Installieren von Debian-Paketen gefunden. Die geprüfte Aktualisierung liegt unter %1; installieren Sie sie mit: sudo apt install %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Or drag a window to the left, right or bottom screen edge.</source>
        <translation>Oder ziehen Sie ein Fenster an den linken, rechten oder unteren Bildschirmrand.</translation>
    </message>
    <message>
        <source>Pinch out to maximize, pinch in to center.</source>
        <translation>Finger auseinanderziehen zum Maximieren, zusammenziehen zum Zentrieren.</translation>
    </message>
    <message>
        <source>Pinch to Maximize &amp; Center</source>
        <translation>Zwei-Finger-Zoom: Maximieren &amp; Zentrieren</translation>
    </message>
    <message>
        <source>Press Esc to close</source>
        <translation>Zum Schließen Esc drücken</translation>
    </message>
    <message>
        <source>Put the pointer on a window&apos;s title bar and swipe with two fingers.</source>
        <translation>Setzen Sie den Zeiger auf die Titelleiste eines Fensters und wischen Sie mit zwei Fingern.</translation>
    </message>
    <message>
        <source>Quit Tarvo</source>
        <translation>Tarvo beenden</translation>
    </message>
    <message>
        <source>Release Notes…</source>
        <translation>Versionshinweise …</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kurz</translation>
    </message>
    <message>
        <source>Show Welcome Again…</source>
        <translation>Willkommensfenster erneut zeigen …</translation>
    </message>
    <message>
        <source>Snap Assist</source>
        <translation>Andock-Assistent</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>Swap Windows</source>
        <translation>Fenster tauschen</translation>
    </message>
    <message>
        <source>Swipe again the same way to cycle through sizes.</source>
        <translation>Wischen Sie erneut in dieselbe Richtung, um die Größen durchzuschalten.</translation>
    </message>
    <message>
        <source>Swipe diagonally: corner</source>
        <translation>Diagonal wischen: Ecke</translation>
    </message>
    <message>
        <source>Swipe distance</source>
        <translation>Wischweg</translation>
    </message>
    <message>
        <source>Swipe left: left half</source>
        <translation>Nach links wischen: linke Hälfte</translation>
    </message>
    <message>
        <source>Swipe right: right half</source>
        <translation>Nach rechts wischen: rechte Hälfte</translation>
    </message>
    <message>
        <source>Swipe up: maximize</source>
        <translation>Nach oben wischen: maximieren</translation>
    </message>
    <message>
        <source>Tarvo</source>
        <translation>Tarvo</translation>
    </message>
    <message>
        <source>Tarvo %1 is available</source>
        <translation>Tarvo %1 ist verfügbar</translation>
    </message>
    <message>
        <source>Tarvo Settings</source>
        <translation>Tarvo-Einstellungen</translation>
    </message>
    <message>
        <source>Tarvo can&apos;t control windows yet</source>
        <translation>Tarvo kann noch keine Fenster steuern</translation>
    </message>
    <message>
        <source>Tarvo cannot arrange windows yet</source>
        <translation>Tarvo kann noch keine Fenster anordnen</translation>
    </message>
    <message>
        <source>Tarvo cannot read its settings file %1: %2. The default settings apply, and changes last until Tarvo quits.</source>
        <translation>Tarvo kann seine Einstellungsdatei %1 nicht lesen: %2. Es gelten die Standardeinstellungen, und Änderungen gelten nur, bis Tarvo beendet wird.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings to %1: %2. Changes last until Tarvo quits.</source>
        <translation>Tarvo kann seine Einstellungen nicht in %1 speichern: %2. Änderungen gelten nur, bis Tarvo beendet wird.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings: %1 is a symbolic link, which Tarvo does not write through. Changes last until Tarvo quits.</source>
        <translation>Tarvo kann seine Einstellungen nicht speichern: %1 ist ein symbolischer Link, über den Tarvo nicht schreibt. Änderungen gelten nur, bis Tarvo beendet wird.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings: %1 is not a regular file. Changes last until Tarvo quits.</source>
        <translation>Tarvo kann seine Einstellungen nicht speichern: %1 ist keine gewöhnliche Datei. Änderungen gelten nur, bis Tarvo beendet wird.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings: %1 is read-only. Changes last until Tarvo quits.</source>
        <translation>Tarvo kann seine Einstellungen nicht speichern: %1 ist schreibgeschützt. Änderungen gelten nur, bis Tarvo beendet wird.</translation>
    </message>
    <message>
        <source>Tarvo could not check for updates</source>
        <translation>Tarvo konnte nicht nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Tarvo could not download the update</source>
        <translation>Tarvo konnte die Aktualisierung nicht herunterladen</translation>
    </message>
    <message>
        <source>Tarvo does not read its settings file %1: it is larger than %2 MB. The default settings apply, and changes last until Tarvo quits.</source>
        <translation>Tarvo liest seine Einstellungsdatei %1 nicht: Sie ist größer als %2 MB. Es gelten die Standardeinstellungen, und Änderungen gelten nur, bis Tarvo beendet wird.</translation>
    </message>
    <message>
        <source>Tarvo fetches updates only over HTTPS (the address must start with https://).</source>
        <translation>Tarvo lädt Aktualisierungen nur über HTTPS herunter (die Adresse muss mit https:// beginnen).</translation>
    </message>
    <message>
        <source>Tarvo has not checked for updates yet.</source>
        <translation>Tarvo hat noch nicht nach Aktualisierungen gesucht.</translation>
    </message>
    <message>
        <source>Tarvo is asking the update server whether there is a newer version.</source>
        <translation>Tarvo fragt beim Aktualisierungsserver nach, ob es eine neuere Version gibt.</translation>
    </message>
    <message>
        <source>Tarvo is up to date</source>
        <translation>Tarvo ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>Tarvo needs an X11 session, XInput 2.2 or later and a window manager that follows EWMH. Gestures start by themselves once these are in place.</source>
        <translation>Tarvo braucht eine X11-Sitzung, XInput 2.2 oder neuer und einen Fenstermanager, der EWMH befolgt. Sobald das gegeben ist, starten die Gesten von selbst.</translation>
    </message>
    <message>
        <source>Tarvo needs it only to move and resize windows.</source>
        <translation>Tarvo braucht ihn nur, um Fenster zu verschieben und ihre Größe zu ändern.</translation>
    </message>
    <message>
        <source>Tarvo offers the update once its signature is verified.</source>
        <translation>Tarvo bietet die Aktualisierung an, sobald ihre Signatur geprüft ist.</translation>
    </message>
    <message>
        <source>Tarvo works in an X11 session with XInput 2.2 or later and a window manager that supports EWMH. Provide what is missing, then check again.</source>
        <translation>Tarvo läuft in einer X11-Sitzung mit XInput 2.2 oder neuer und einem Fenstermanager, der EWMH unterstützt. Ergänzen Sie, was fehlt, und prüfen Sie dann erneut.</translation>
    </message>
    <message>
        <source>The download from %1 stalled: nothing arrived for %2 seconds.</source>
        <translation>Das Herunterladen von %1 ist ins Stocken geraten: %2 Sekunden lang kam nichts an.</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read: %1</source>
        <translation>Die heruntergeladene Aktualisierung kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The downloaded update does not carry a valid signature.</source>
        <translation>Die heruntergeladene Aktualisierung trägt keine gültige Signatur.</translation>
    </message>
    <message>
        <source>The downloaded update does not have the size the feed announces.</source>
        <translation>Die heruntergeladene Aktualisierung hat nicht die Größe, die der Feed angibt.</translation>
    </message>
    <message>
        <source>The downloaded update does not match the checksum in the feed.</source>
        <translation>Die heruntergeladene Aktualisierung passt nicht zur Prüfsumme im Feed.</translation>
    </message>
    <message>
        <source>The program&apos;s path cannot be written into a desktop entry (it is not UTF-8 or holds a control character).</source>
        <translation>Der Pfad des Programms lässt sich nicht in eine .desktop-Datei schreiben (er ist kein gültiges UTF-8 oder enthält ein Steuerzeichen).</translation>
    </message>
    <message>
        <source>The signature checker could not start.</source>
        <translation>Die Signaturprüfung konnte nicht starten.</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1: %2</source>
        <translation>Die Aktualisierung kann nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The update cannot be saved: %1</source>
        <translation>Die Aktualisierung kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The update feed has no valid &quot;%1&quot;.</source>
        <translation>Der Aktualisierungs-Feed enthält kein gültiges „%1“.</translation>
    </message>
    <message>
        <source>The update feed is not valid JSON.</source>
        <translation>Der Aktualisierungs-Feed ist kein gültiges JSON.</translation>
    </message>
    <message>
        <source>The update is downloaded and its signature verified. Install opens it in the system&apos;s package installer, which asks for your password.</source>
        <translation>Die Aktualisierung ist heruntergeladen und ihre Signatur geprüft. „Installieren“ öffnet sie im Paketinstallationsprogramm des Systems, das nach Ihrem Passwort fragt.</translation>
    </message>
    <message>
        <source>The update is larger than Tarvo accepts to download.</source>
        <translation>Die Aktualisierung ist größer, als Tarvo zum Herunterladen zulässt.</translation>
    </message>
    <message>
        <source>The update server %1 answered with status %2.</source>
        <translation>Der Aktualisierungsserver %1 hat mit dem Status %2 geantwortet.</translation>
    </message>
    <message>
        <source>The update server %1 closed the connection too early.</source>
        <translation>Der Aktualisierungsserver %1 hat die Verbindung zu früh getrennt.</translation>
    </message>
    <message>
        <source>The update server %1 could not be found.</source>
        <translation>Der Aktualisierungsserver %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The update server %1 could not be reached: %2</source>
        <translation>Der Aktualisierungsserver %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>The update server %1 could not prove its identity (TLS).</source>
        <translation>Der Aktualisierungsserver %1 konnte seine Identität nicht nachweisen (TLS).</translation>
    </message>
    <message>
        <source>The update server %1 did not answer in time.</source>
        <translation>Der Aktualisierungsserver %1 hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The update server %1 redirected again and again (a redirect loop); Tarvo gave up.</source>
        <translation>Der Aktualisierungsserver %1 hat immer wieder umgeleitet (eine Umleitungsschleife); Tarvo hat aufgegeben.</translation>
    </message>
    <message>
        <source>The update server %1 refused the connection.</source>
        <translation>Der Aktualisierungsserver %1 hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The update server redirected to an address that is not HTTPS; Tarvo does not follow it.</source>
        <translation>Der Aktualisierungsserver hat auf eine Adresse ohne HTTPS umgeleitet; Tarvo folgt ihr nicht.</translation>
    </message>
    <message>
        <source>The update server sent more than Tarvo accepts.</source>
        <translation>Der Aktualisierungsserver hat mehr gesendet, als Tarvo annimmt.</translation>
    </message>
    <message>
        <source>There is no verified update to install.</source>
        <translation>Es gibt keine geprüfte Aktualisierung zum Installieren.</translation>
    </message>
    <message>
        <source>This desktop does not let Tarvo arrange windows.</source>
        <translation>Diese Arbeitsumgebung erlaubt Tarvo nicht, Fenster anzuordnen.</translation>
    </message>
    <message>
        <source>Throw distance</source>
        <translation>Wurfweite</translation>
    </message>
    <message>
        <source>Throw to Other Display</source>
        <translation>Auf anderen Bildschirm werfen</translation>
    </message>
    <message>
        <source>Title bar</source>
        <translation>Titelleiste</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Version %1 is the newest version.</source>
        <translation>Version %1 ist die neueste Version.</translation>
    </message>
    <message>
        <source>Welcome to Tarvo</source>
        <translation>Willkommen bei Tarvo</translation>
    </message>
    <message>
        <source>What is missing: %1</source>
        <translation>Es fehlt: %1</translation>
    </message>
    <message>
        <source>With toolbar</source>
        <translation>Mit Werkzeugleiste</translation>
    </message>
    <message>
        <source>You have the newest version.</source>
        <translation>Sie haben die neueste Version.</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>Sie haben Version %1.</translation>
    </message>
    <message>
        <source>no EWMH window manager is running (the root window has no valid _NET_SUPPORTING_WM_CHECK)</source>
        <translation>es läuft kein EWMH-Fenstermanager (das Wurzelfenster hat kein gültiges _NET_SUPPORTING_WM_CHECK)</translation>
    </message>
    <message>
        <source>the X server does not offer XInput 2.2 or later, which gestures need</source>
        <translation>der X-Server bietet kein XInput 2.2 oder neuer, das die Gesten brauchen</translation>
    </message>
    <message>
        <source>the X server stopped answering (no answer within %1 s)</source>
        <translation>der X-Server antwortet nicht mehr (keine Antwort innerhalb von %1 s)</translation>
    </message>
    <message>
        <source>the connection to the X server is lost</source>
        <translation>die Verbindung zum X-Server ist abgebrochen</translation>
    </message>
    <message>
        <source>the window manager (%1) does not support %2</source>
        <translation>der Fenstermanager (%1) unterstützt %2 nicht</translation>
    </message>
    <message>
        <source>the window manager does not support %1</source>
        <translation>der Fenstermanager unterstützt %1 nicht</translation>
    </message>
    <message>
        <source>this is a Wayland session; Tarvo arranges windows in X11 sessions only</source>
        <translation>dies ist eine Wayland-Sitzung; Tarvo ordnet Fenster nur in X11-Sitzungen an</translation>
    </message>
    <message>
        <source>Drag to the Top to Maximize, to a Corner for a Quarter</source>
        <translation>Zum oberen Rand ziehen maximiert, in eine Ecke ziehen füllt ein Viertel</translation>
    </message>
    <message>
        <source>Throw to the Display on the Left</source>
        <translation>Auf den Bildschirm links werfen</translation>
    </message>
    <message>
        <source>Throw to the Display on the Right</source>
        <translation>Auf den Bildschirm rechts werfen</translation>
    </message>
    <message>
        <source>Taken by another program</source>
        <translation>Von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>This keyboard has no such key</source>
        <translation>Diese Taste gibt es auf dieser Tastatur nicht</translation>
    </message>
    <message>
        <source>Also set for another action</source>
        <translation>Auch für eine andere Aktion festgelegt</translation>
    </message>
    <message>
        <source>Press a shortcut…</source>
        <translation>Tastenkürzel drücken …</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Click a shortcut, then press the keys: Ctrl, Alt or Super with a key. Escape keeps the old one. The shortcuts work in every application.</source>
        <translation>Auf ein Tastenkürzel klicken, dann die Tasten drücken: Strg, Alt oder Super mit einer Taste. Escape behält das alte. Die Tastenkürzel wirken in jeder Anwendung.</translation>
    </message>
</context>
</TS>
