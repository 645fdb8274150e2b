<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Tarvo</name>
    <message>
        <source>%1 is not a desktop entry; Tarvo leaves it alone. Remove it to let Tarvo start at login.</source>
        <translation>%1 n’est pas un fichier .desktop ; Tarvo n’y touche pas. Supprimez-le pour que Tarvo se lance à l’ouverture de session.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>Accès autorisé</translation>
    </message>
    <message>
        <source>Add App…</source>
        <translation>Ajouter une app…</translation>
    </message>
    <message>
        <source>Adjust everything in Settings, from the Tarvo icon in the system tray.</source>
        <translation>Réglez tout dans les paramètres, depuis l’icône Tarvo de la zone de notification.</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>Arrange windows with two fingers on the touchpad.</source>
        <translation>Disposez vos fenêtres avec deux doigts sur le pavé tactile.</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>En bas à droite</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot remove %1: %2</source>
        <translation>Impossible de supprimer %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>Vérifier à nouveau</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Rechercher maintenant</translation>
    </message>
    <message>
        <source>Check for Updates Automatically</source>
        <translation>Rechercher automatiquement les mises à jour</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Rechercher les mises à jour…</translation>
    </message>
    <message>
        <source>Checking for Updates…</source>
        <translation>Recherche de mises à jour…</translation>
    </message>
    <message>
        <source>Choose a window for this side</source>
        <translation>Choisissez une fenêtre pour ce côté</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Coins</translation>
    </message>
    <message>
        <source>Cycle Sizes</source>
        <translation>Alterner les tailles</translation>
    </message>
    <message>
        <source>Downloading Tarvo %1…</source>
        <translation>Téléchargement de Tarvo %1…</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>Exclure</translation>
    </message>
    <message>
        <source>Excluded Apps</source>
        <translation>Apps exclues</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Fonctions</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Gesture zone at the top</source>
        <translation>Zone de geste en haut</translation>
    </message>
    <message>
        <source>Gestures</source>
        <translation>Gestes</translation>
    </message>
    <message>
        <source>Gestures and dragging to screen edges are off in these apps, e.g. browsers where you scroll through tabs. The menu still works.</source>
        <translation>Les gestes et le glissement vers les bords de l’écran sont désactivés dans ces apps, par exemple les navigateurs où vous faites défiler les onglets. Le menu reste disponible.</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>Halves</source>
        <translation>Moitiés</translation>
    </message>
    <message>
        <source>Haptic Feedback</source>
        <translation>Retour haptique</translation>
    </message>
    <message>
        <source>Haptic feedback has no effect here: X11 desktops have no haptic device.</source>
        <translation>Le retour haptique n’a aucun effet ici : les bureaux X11 n’ont pas de dispositif haptique.</translation>
    </message>
    <message>
        <source>How far you swipe before a window moves, how far to swipe to throw it to another display, and how much of a window&apos;s top counts as its title bar.</source>
        <translation>La distance à parcourir avant qu’une fenêtre ne bouge, celle qu’il faut pour la lancer vers un autre écran, et la part du haut d’une fenêtre qui compte comme sa barre de titre.</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Long</source>
        <translation>Longue</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>No excluded apps</source>
        <translation>Aucune app exclue</translation>
    </message>
    <message>
        <source>No program to install Debian packages was found. The verified update is at %1; install it with: sudo apt install %1</source>
        <translation>Aucun programme d’installation de paquets Debian n’a été trouvé. La mise à jour vérifiée se trouve dans %1 ; installez-la avec : sudo apt install %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Or drag a window to the left, right or bottom screen edge.</source>
        <translation>Ou faites glisser une fenêtre vers le bord gauche, droit ou inférieur de l’écran.</translation>
    </message>
    <message>
        <source>Pinch out to maximize, pinch in to center.</source>
        <translation>Écartez les doigts pour agrandir, rapprochez-les pour centrer.</translation>
    </message>
    <message>
        <source>Pinch to Maximize &amp; Center</source>
        <translation>Pincer pour agrandir et centrer</translation>
    </message>
    <message>
        <source>Press Esc to close</source>
        <translation>Appuyez sur Échap pour fermer</translation>
    </message>
    <message>
        <source>Put the pointer on a window&apos;s title bar and swipe with two fingers.</source>
        <translation>Placez le pointeur sur la barre de titre d’une fenêtre et balayez avec deux doigts.</translation>
    </message>
    <message>
        <source>Quit Tarvo</source>
        <translation>Quitter Tarvo</translation>
    </message>
    <message>
        <source>Release Notes…</source>
        <translation>Notes de version…</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Courte</translation>
    </message>
    <message>
        <source>Show Welcome Again…</source>
        <translation>Afficher à nouveau l’accueil…</translation>
    </message>
    <message>
        <source>Snap Assist</source>
        <translation>Assistant d’ancrage</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour du logiciel</translation>
    </message>
    <message>
        <source>Swap Windows</source>
        <translation>Échanger les fenêtres</translation>
    </message>
    <message>
        <source>Swipe again the same way to cycle through sizes.</source>
        <translation>Balayez à nouveau dans le même sens pour alterner les tailles.</translation>
    </message>
    <message>
        <source>Swipe diagonally: corner</source>
        <translation>Balayer en diagonale : coin</translation>
    </message>
    <message>
        <source>Swipe distance</source>
        <translation>Distance de balayage</translation>
    </message>
    <message>
        <source>Swipe left: left half</source>
        <translation>Balayer à gauche : moitié gauche</translation>
    </message>
    <message>
        <source>Swipe right: right half</source>
        <translation>Balayer à droite : moitié droite</translation>
    </message>
    <message>
        <source>Swipe up: maximize</source>
        <translation>Balayer vers le haut : agrandir</translation>
    </message>
    <message>
        <source>Tarvo</source>
        <translation>Tarvo</translation>
    </message>
    <message>
        <source>Tarvo %1 is available</source>
        <translation>Tarvo %1 est disponible</translation>
    </message>
    <message>
        <source>Tarvo Settings</source>
        <translation>Paramètres de Tarvo</translation>
    </message>
    <message>
        <source>Tarvo can&apos;t control windows yet</source>
        <translation>Tarvo ne peut pas encore contrôler les fenêtres</translation>
    </message>
    <message>
        <source>Tarvo cannot arrange windows yet</source>
        <translation>Tarvo ne peut pas encore disposer les fenêtres</translation>
    </message>
    <message>
        <source>Tarvo cannot read its settings file %1: %2. The default settings apply, and changes last until Tarvo quits.</source>
        <translation>Tarvo ne peut pas lire son fichier de paramètres %1 : %2. Les paramètres par défaut s’appliquent, et les modifications valent jusqu’à la fermeture de Tarvo.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings to %1: %2. Changes last until Tarvo quits.</source>
        <translation>Tarvo ne peut pas enregistrer ses paramètres dans %1 : %2. Les modifications valent jusqu’à la fermeture de Tarvo.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings: %1 is a symbolic link, which Tarvo does not write through. Changes last until Tarvo quits.</source>
        <translation>Tarvo ne peut pas enregistrer ses paramètres : %1 est un lien symbolique, à travers lequel Tarvo n’écrit pas. Les modifications valent jusqu’à la fermeture de Tarvo.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings: %1 is not a regular file. Changes last until Tarvo quits.</source>
        <translation>Tarvo ne peut pas enregistrer ses paramètres : %1 n’est pas un fichier ordinaire. Les modifications valent jusqu’à la fermeture de Tarvo.</translation>
    </message>
    <message>
        <source>Tarvo cannot save its settings: %1 is read-only. Changes last until Tarvo quits.</source>
        <translation>Tarvo ne peut pas enregistrer ses paramètres : %1 est en lecture seule. Les modifications valent jusqu’à la fermeture de Tarvo.</translation>
    </message>
    <message>
        <source>Tarvo could not check for updates</source>
        <translation>Tarvo n’a pas pu rechercher de mises à jour</translation>
    </message>
    <message>
        <source>Tarvo could not download the update</source>
        <translation>Tarvo n’a pas pu télécharger la mise à jour</translation>
    </message>
    <message>
        <source>Tarvo does not read its settings file %1: it is larger than %2 MB. The default settings apply, and changes last until Tarvo quits.</source>
        <translation>Tarvo ne lit pas son fichier de paramètres %1 : il dépasse %2 Mo. Les paramètres par défaut s’appliquent, et les modifications valent jusqu’à la fermeture de Tarvo.</translation>
    </message>
    <message>
        <source>Tarvo fetches updates only over HTTPS (the address must start with https://).</source>
        <translation>Tarvo ne récupère les mises à jour que par HTTPS (l’adresse doit commencer par https://).</translation>
    </message>
    <message>
        <source>Tarvo has not checked for updates yet.</source>
        <translation>Tarvo n’a pas encore recherché de mises à jour.</translation>
    </message>
    <message>
        <source>Tarvo is asking the update server whether there is a newer version.</source>
        <translation>Tarvo demande au serveur de mises à jour s’il existe une version plus récente.</translation>
    </message>
    <message>
        <source>Tarvo is up to date</source>
        <translation>Tarvo est à jour</translation>
    </message>
    <message>
        <source>Tarvo needs an X11 session, XInput 2.2 or later and a window manager that follows EWMH. Gestures start by themselves once these are in place.</source>
        <translation>Tarvo a besoin d’une session X11, de XInput 2.2 ou plus récent et d’un gestionnaire de fenêtres conforme à EWMH. Les gestes démarrent d’eux-mêmes dès que tout est en place.</translation>
    </message>
    <message>
        <source>Tarvo needs it only to move and resize windows.</source>
        <translation>Tarvo s’en sert uniquement pour déplacer et redimensionner les fenêtres.</translation>
    </message>
    <message>
        <source>Tarvo offers the update once its signature is verified.</source>
        <translation>Tarvo propose la mise à jour dès que sa signature est vérifiée.</translation>
    </message>
    <message>
        <source>Tarvo works in an X11 session with XInput 2.2 or later and a window manager that supports EWMH. Provide what is missing, then check again.</source>
        <translation>Tarvo fonctionne dans une session X11 avec XInput 2.2 ou plus récent et un gestionnaire de fenêtres compatible EWMH. Ajoutez ce qui manque, puis vérifiez à nouveau.</translation>
    </message>
    <message>
        <source>The download from %1 stalled: nothing arrived for %2 seconds.</source>
        <translation>Le téléchargement depuis %1 est bloqué : rien n’est arrivé pendant %2 secondes.</translation>
    </message>
    <message>
        <source>The downloaded update cannot be read: %1</source>
        <translation>Impossible de lire la mise à jour téléchargée : %1</translation>
    </message>
    <message>
        <source>The downloaded update does not carry a valid signature.</source>
        <translation>La mise à jour téléchargée ne porte pas de signature valide.</translation>
    </message>
    <message>
        <source>The downloaded update does not have the size the feed announces.</source>
        <translation>La mise à jour téléchargée n’a pas la taille annoncée par le flux.</translation>
    </message>
    <message>
        <source>The downloaded update does not match the checksum in the feed.</source>
        <translation>La mise à jour téléchargée ne correspond pas à la somme de contrôle du flux.</translation>
    </message>
    <message>
        <source>The program&apos;s path cannot be written into a desktop entry (it is not UTF-8 or holds a control character).</source>
        <translation>Le chemin du programme ne peut pas être inscrit dans un fichier .desktop (il n’est pas en UTF-8 valide ou contient un caractère de contrôle).</translation>
    </message>
    <message>
        <source>The signature checker could not start.</source>
        <translation>Le vérificateur de signature n’a pas pu démarrer.</translation>
    </message>
    <message>
        <source>The update cannot be saved in %1: %2</source>
        <translation>Impossible d’enregistrer la mise à jour dans %1 : %2</translation>
    </message>
    <message>
        <source>The update cannot be saved: %1</source>
        <translation>Impossible d’enregistrer la mise à jour : %1</translation>
    </message>
    <message>
        <source>The update feed has no valid &quot;%1&quot;.</source>
        <translation>Le flux de mises à jour ne contient pas de «&#xa0;%1&#xa0;» valide.</translation>
    </message>
    <message>
        <source>The update feed is not valid JSON.</source>
        <translation>Le flux de mises à jour n’est pas du JSON valide.</translation>
    </message>
    <message>
        <source>The update is downloaded and its signature verified. Install opens it in the system&apos;s package installer, which asks for your password.</source>
        <translation>La mise à jour est téléchargée et sa signature vérifiée. «&#xa0;Installer&#xa0;» l’ouvre dans l’installateur de paquets du système, qui vous demandera votre mot de passe.</translation>
    </message>
    <message>
        <source>The update is larger than Tarvo accepts to download.</source>
        <translation>La mise à jour est plus volumineuse que ce que Tarvo accepte de télécharger.</translation>
    </message>
    <message>
        <source>The update server %1 answered with status %2.</source>
        <translation>Le serveur de mises à jour %1 a répondu avec le code d’état %2.</translation>
    </message>
    <message>
        <source>The update server %1 closed the connection too early.</source>
        <translation>Le serveur de mises à jour %1 a fermé la connexion trop tôt.</translation>
    </message>
    <message>
        <source>The update server %1 could not be found.</source>
        <translation>Le serveur de mises à jour %1 est introuvable.</translation>
    </message>
    <message>
        <source>The update server %1 could not be reached: %2</source>
        <translation>Le serveur de mises à jour %1 est injoignable : %2</translation>
    </message>
    <message>
        <source>The update server %1 could not prove its identity (TLS).</source>
        <translation>Le serveur de mises à jour %1 n’a pas pu prouver son identité (TLS).</translation>
    </message>
    <message>
        <source>The update server %1 did not answer in time.</source>
        <translation>Le serveur de mises à jour %1 n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The update server %1 redirected again and again (a redirect loop); Tarvo gave up.</source>
        <translation>Le serveur de mises à jour %1 a redirigé encore et encore (une boucle de redirections) ; Tarvo a abandonné.</translation>
    </message>
    <message>
        <source>The update server %1 refused the connection.</source>
        <translation>Le serveur de mises à jour %1 a refusé la connexion.</translation>
    </message>
    <message>
        <source>The update server redirected to an address that is not HTTPS; Tarvo does not follow it.</source>
        <translation>Le serveur de mises à jour a redirigé vers une adresse qui n’est pas en HTTPS ; Tarvo ne la suit pas.</translation>
    </message>
    <message>
        <source>The update server sent more than Tarvo accepts.</source>
        <translation>Le serveur de mises à jour a envoyé plus de données que Tarvo n’en accepte.</translation>
    </message>
    <message>
        <source>There is no verified update to install.</source>
        <translation>Il n’y a aucune mise à jour vérifiée à installer.</translation>
    </message>
    <message>
        <source>This desktop does not let Tarvo arrange windows.</source>
        <translation>Ce bureau ne permet pas à Tarvo de disposer les fenêtres.</translation>
    </message>
    <message>
        <source>Throw distance</source>
        <translation>Distance de lancer</translation>
    </message>
    <message>
        <source>Throw to Other Display</source>
        <translation>Lancer vers un autre écran</translation>
    </message>
    <message>
        <source>Title bar</source>
        <translation>Barre de titre</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>En haut à gauche</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>En haut à droite</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Version %1 is the newest version.</source>
        <translation>La version %1 est la plus récente.</translation>
    </message>
    <message>
        <source>Welcome to Tarvo</source>
        <translation>Bienvenue dans Tarvo</translation>
    </message>
    <message>
        <source>What is missing: %1</source>
        <translation>Ce qui manque : %1</translation>
    </message>
    <message>
        <source>With toolbar</source>
        <translation>Avec barre d’outils</translation>
    </message>
    <message>
        <source>You have the newest version.</source>
        <translation>Vous avez la version la plus récente.</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>Vous avez la version %1.</translation>
    </message>
    <message>
        <source>no EWMH window manager is running (the root window has no valid _NET_SUPPORTING_WM_CHECK)</source>
        <translation>aucun gestionnaire de fenêtres EWMH n’est en cours d’exécution (la fenêtre racine n’a pas de _NET_SUPPORTING_WM_CHECK valide)</translation>
    </message>
    <message>
        <source>the X server does not offer XInput 2.2 or later, which gestures need</source>
        <translation>le serveur X ne propose pas XInput 2.2 ou plus récent, dont les gestes ont besoin</translation>
    </message>
    <message>
        <source>the X server stopped answering (no answer within %1 s)</source>
        <translation>le serveur X ne répond plus (aucune réponse en %1 s)</translation>
    </message>
    <message>
        <source>the connection to the X server is lost</source>
        <translation>la connexion au serveur X est perdue</translation>
    </message>
    <message>
        <source>the window manager (%1) does not support %2</source>
        <translation>le gestionnaire de fenêtres (%1) ne prend pas en charge %2</translation>
    </message>
    <message>
        <source>the window manager does not support %1</source>
        <translation>le gestionnaire de fenêtres ne prend pas en charge %1</translation>
    </message>
    <message>
        <source>this is a Wayland session; Tarvo arranges windows in X11 sessions only</source>
        <translation>ceci est une session Wayland ; Tarvo ne dispose les fenêtres que dans les sessions X11</translation>
    </message>
    <message>
        <source>Drag to the Top to Maximize, to a Corner for a Quarter</source>
        <translation>Glisser vers le haut pour agrandir, dans un coin pour un quart</translation>
    </message>
    <message>
        <source>Throw to the Display on the Left</source>
        <translation>Lancer vers l’écran de gauche</translation>
    </message>
    <message>
        <source>Throw to the Display on the Right</source>
        <translation>Lancer vers l’écran de droite</translation>
    </message>
    <message>
        <source>Taken by another program</source>
        <translation>Déjà pris par un autre programme</translation>
    </message>
    <message>
        <source>This keyboard has no such key</source>
        <translation>Ce clavier n’a pas cette touche</translation>
    </message>
    <message>
        <source>Also set for another action</source>
        <translation>Déjà attribué à une autre action</translation>
    </message>
    <message>
        <source>Press a shortcut…</source>
        <translation>Appuyez sur un raccourci…</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Raccourcis</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Click a shortcut, then press the keys: Ctrl, Alt or Super with a key. Escape keeps the old one. The shortcuts work in every application.</source>
        <translation>Cliquez sur un raccourci, puis appuyez sur les touches : Ctrl, Alt ou Super avec une touche. Échap garde l’ancien. Les raccourcis fonctionnent dans toutes les applications.</translation>
    </message>
</context>
</TS>
