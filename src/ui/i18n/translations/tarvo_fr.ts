<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Tarvo</name>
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
        <source>Allow Accessibility access</source>
        <translation>Autoriser l’accès d’accessibilité</translation>
    </message>
    <message>
        <source>Allow Access…</source>
        <translation>Autoriser l’accès…</translation>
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
        <source>Center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>Vérifier à nouveau</translation>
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
        <source>Choose a window for this side</source>
        <translation>Choisissez une fenêtre pour ce côté</translation>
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
        <source>Language</source>
        <translation>Langue</translation>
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
        <source>Press esc to close</source>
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
        <source>Snap Assistant</source>
        <translation>Assistant d’ancrage</translation>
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
        <source>Tarvo needs an X11 session, XInput 2.2 or later and a window manager that follows EWMH. Gestures start by themselves once these are in place.</source>
        <translation>Tarvo a besoin d’une session X11, de XInput 2.2 ou plus récent et d’un gestionnaire de fenêtres conforme à EWMH. Les gestes démarrent d’eux-mêmes dès que tout est en place.</translation>
    </message>
    <message>
        <source>Tarvo needs it only to move and resize windows.</source>
        <translation>Tarvo s’en sert uniquement pour déplacer et redimensionner les fenêtres.</translation>
    </message>
    <message>
        <source>Tarvo works in an X11 session with XInput 2.2 or later and a window manager that supports EWMH. Provide what is missing, then check again.</source>
        <translation>Tarvo fonctionne dans une session X11 avec XInput 2.2 ou plus récent et un gestionnaire de fenêtres compatible EWMH. Ajoutez ce qui manque, puis vérifiez à nouveau.</translation>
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
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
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
</context>
</TS>
