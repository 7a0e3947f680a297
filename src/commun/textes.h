// Every text the tool prints or logs, byte for byte, in Windows-1252 (accented letters as byte
// escapes). Every console line is converted whole once composed (ecrire_console).
#pragma once

namespace textes {

// Campaign: many scenarios, each a run of its own (campagne.cpp).
inline constexpr const char* CAMPAGNE_VIDE = "aucun sc\xE9nario .sce \xE0 lancer\n";
inline constexpr const char* CAMPAGNE_ENTETE = "===== Sc\xE9nario %s =====\n";
inline constexpr const char* CAMPAGNE_TITRE = "\nCampagne : %d sc\xE9nario(s)\n";
inline constexpr const char* CAMPAGNE_LIGNE_TESTS =
    "  %s : nb tests : %d,    dont KO : %d (%3.2lf%%) et OK : %d (%3.2lf%%) en %.2lf secondes\n";
inline constexpr const char* CAMPAGNE_LIGNE_SANS_TEST =
    "  %s : nb tests : %d,    dont KO : %d (-.--%%) et OK : %d (-.--%%) en %.2lf secondes\n";
inline constexpr const char* CAMPAGNE_NON_DEMARRE = "  %s : non d\xE9marr\xE9 (%s)\n";
inline constexpr const char* CAMPAGNE_EN_ERREUR = "  %s : en erreur (%s)\n";
inline constexpr const char* CAMPAGNE_NON_LANCE = "  %s : non lanc\xE9 (campagne arr\xEAt\xE9" "e)\n";
inline constexpr const char* CAMPAGNE_RAISON_CONNEXION = "connexion impossible";
inline constexpr const char* CAMPAGNE_RAISON_CODE = "code de sortie %d";
inline constexpr const char* CAMPAGNE_RAISON_LANCEMENT = "processus impossible \xE0 lancer";
inline constexpr const char* CAMPAGNE_RAISON_SIGNAL = "arr\xEAt\xE9 par le signal %d";
inline constexpr const char* CAMPAGNE_RAISON_SANS_RESUME = "fini sans r\xE9sum\xE9, code de sortie %d";
inline constexpr const char* CAMPAGNE_RAISON_DOSSIER = "dossier illisible";
inline constexpr const char* CAMPAGNE_TOTAL =
    "Total : %d sc\xE9nario(s), %d termin\xE9(s), %d non d\xE9marr\xE9(s), %d en erreur, %d non lanc\xE9(s)\n";
// The status line of a campaign on a terminal, rewritten in place (no line end).
inline constexpr const char* CAMPAGNE_ETAT = "%d/%d sc\xE9narios, %d en cours, %d en \xE9" "chec";
inline constexpr const char* CAMPAGNE_VERIFICATION = "===== V\xE9rification %s =====\n";
// What the merged reports say of a scenario that has no report of its own (rapports_campagne.cpp).
inline constexpr const char* RAPPORT_CAMPAGNE = "campagne";
inline constexpr const char* RAPPORT_CAMPAGNE_NON_DEMARRE = "non d\xE9marr\xE9 (%s)";
inline constexpr const char* RAPPORT_CAMPAGNE_EN_ERREUR = "en erreur (%s)";
inline constexpr const char* RAPPORT_CAMPAGNE_NON_LANCE = "non lanc\xE9 (campagne arr\xEAt\xE9" "e)";
inline constexpr const char* RAPPORT_CAMPAGNE_ABSENT = "rapport du sc\xE9nario absent";

// Run driver.
inline constexpr const char* VERSION = "v1.5";
inline constexpr const char* BANNIERE = "VARNOK %s - Petit outil de test fait \xE0 la maison - par Tavrelin\n";
inline constexpr const char* USAGE = "Usage : varnok nom_scenario.sce\n";
// Command line: --version, --help (its lines are composed by the option table) and errors.
inline constexpr const char* VERSION_COURTE = "varnok %s\n";  // VERSION without its "v"
inline constexpr const char* AIDE_USAGE = "Usage : varnok [options] nom_scenario.sce\n";
inline constexpr const char* AIDE_TITRE_OPTIONS = "Options :\n";
inline constexpr const char* AIDE_LIGNE = "  %-20s %s\n";
inline constexpr const char* AIDE_JUNIT = "\xE9" "crit un rapport JUnit XML dans FICHIER";
inline constexpr const char* AIDE_TAP = "\xE9" "crit un rapport TAP dans FICHIER";
inline constexpr const char* AIDE_HTML = "\xE9" "crit un rapport HTML dans FICHIER";
inline constexpr const char* AIDE_CODE_RETOUR = "code de sortie 2 si un test \xE9" "choue ou est en erreur";
inline constexpr const char* AIDE_VERIFIER = "v\xE9rifie le sc\xE9nario sans l'ex\xE9" "cuter (code 2 si un avertissement)";
inline constexpr const char* AIDE_ENREGISTRER = "apr\xE8s le run, \xE9" "crit dans chaque THEO en KO la valeur obtenue";
inline constexpr const char* AIDE_DELAI_REQUETE = "limite chaque requ\xEAte \xE0 N secondes (0 : sans limite)";
inline constexpr const char* AIDE_DELAI_CONNEXION = "limite la connexion \xE0 N secondes (0 : sans limite)";
inline constexpr const char* AIDE_PARALLELE = "campagne : N sc\xE9narios \xE0 la fois (1 par d\xE9" "faut)";
inline constexpr const char* AIDE_LOT = "campagne : garde le K-i\xE8me de chaque N sc\xE9narios tri\xE9s";
inline constexpr const char* AIDE_RECURSIF = "campagne : lit aussi les sous-dossiers des dossiers donn\xE9s";
inline constexpr const char* AIDE_AIDE = "affiche cette aide";
inline constexpr const char* AIDE_VERSION = "affiche la version";
inline constexpr const char* AIDE_FIN_OPTIONS = "fin des options (sc\xE9" "nario dont le nom commence par -)";
inline constexpr const char* OPTION_INCONNUE = "option inconnue : %s\n";
inline constexpr const char* OPTION_SANS_VALEUR = "l'option %s attend une valeur\n";
inline constexpr const char* OPTION_VALEUR_INVALIDE = "valeur invalide pour l'option %s : %s\n";
inline constexpr const char* OPTION_APRES_SCENARIO = "les options se placent avant le sc\xE9" "nario : %s\n";
inline constexpr const char* SCENARIO_MANQUANT = "nom du sc\xE9" "nario manquant\n";
inline constexpr const char* SCENARIO_VIDE = "nom du sc\xE9" "nario vide\n";
inline constexpr const char* ERREUR_OUVERTURE_SCENARIO = "erreur d'ouverture du fichier scenario %s\n";
// A scenario saved in UTF-16 (PowerShell's '>', Notepad's "Unicode"), refused before the run.
inline constexpr const char* ERREUR_SCENARIO_UTF16 =
    "erreur de lecture du fichier sc\xE9nario %s : il est en UTF-16, enregistrez-le en UTF-8 ou en Windows-1252\n";
// Without the encodage key, a file whose first line that is not ASCII is valid UTF-8 is read
// as UTF-8: said once for each, with the line and the configuration file's name.
inline constexpr const char* CONFIGURATION_LUE_EN_UTF8 =
    "Configuration lue en UTF-8 (d\xE9tect\xE9 ligne %lld) ; encodage=windows-1252 dans %s pour l'ancienne lecture\n";
inline constexpr const char* SCENARIO_LU_EN_UTF8 =
    "Sc\xE9nario lu en UTF-8 (d\xE9tect\xE9 ligne %lld) ; encodage=windows-1252 dans %s pour l'ancienne lecture\n";
inline constexpr const char* ERREUR_OUVERTURE_LOG = "erreur d'ouverture du fichier log %s\n";
inline constexpr const char* ERREUR_SECTION_INIT = "Erreur de lecture section INIT\n";
// After it, when no configuration file exists at either place it is looked for.
inline constexpr const char* CONFIGURATION_INTROUVABLE =
    "Aucun fichier de configuration : %s n'est ni dans le dossier courant ni \xE0 c\xF4t\xE9 de l'ex\xE9" "cutable (%s) ; "
    "voir \"Configuration file\" dans le README\n";
inline constexpr const char* LOG_ERREUR_CONNEXION = "Erreur de connexion \xE0 la BDD\n";
inline constexpr const char* CONNECTE_EN = "\nConnect\xE9 en %6.2lf secondes\n";
inline constexpr const char* DATE_DEBUT_CONSOLE = "\ndate debut : %s\n";
inline constexpr const char* DATE_FIN = "date fin : %s\n";
inline constexpr const char* RESUME = "nb tests : %d,    dont KO : %d (%3.2lf%%) et OK : %d (%3.2lf%%)\n";
// With no declared test the percentages have no value: they show as "-.--", never as a figure.
inline constexpr const char* RESUME_SANS_TEST = "nb tests : %d,    dont KO : %d (-.--%%) et OK : %d (-.--%%)\n";
// Said once on the console when the log refuses a line (a full disk, a file-size limit) or its close.
inline constexpr const char* ERREUR_ECRITURE_LOG = "erreur d'ecriture du fichier log\n";
inline constexpr const char* REGLE = "%s\n";
inline constexpr const char* REGLE_FINALE = "%s\n\n";
// A time limit of the configuration that is not a whole number of seconds.
inline constexpr const char* ERREUR_DELAI =
    "Erreur de configuration : %s vaut \"%s\", un nombre entier de secondes de 0 \xE0 %d est attendu\n";
inline constexpr const char* DUREE_TRAITEMENT = "\nDur\xE9" "e traitement %6.2lf secondes\n";

// Configuration defaults.
inline constexpr const char* DEFAUT_CLIENT = "* client a definir *";
inline constexpr const char* DEFAUT_APPLICATION = "* NOM CLIENT A RENSEIGNER *";
inline constexpr const char* DEFAUT_TITRE_GLOBAL = "* titre_global a definir *";

// Database session.
inline constexpr const char* CHAINE_MAL_FORMEE =
    "Erreur la cha\xEEne TNS (%s) semble mal form\xE9" "e\nUtiliser le format user/pwd@TNS\n";
inline constexpr const char* ERREUR_INITIALISATION =
    "Erreur d'initialisation OCI, votre client oracle est-il bien install\xE9 ?\n";
// The same for a PostgreSQL service, whose client library is libpq.
inline constexpr const char* ERREUR_INITIALISATION_POSTGRES =
    "Erreur d'initialisation de libpq, votre client PostgreSQL (14 ou plus) est-il bien install\xE9 ?\n";
// A time limit that the engine's client cannot apply: the key, its seconds and why.
inline constexpr const char* AVERTISSEMENT_DELAI = "Attention : %s de %d s non appliqu\xE9 : %s\n";
// A statement stopped by delai_requete, for an engine whose own message does not say so.
inline constexpr const char* DELAI_DEPASSE = "d\xE9lai de %d s d\xE9pass\xE9";
// The same when SQLite, stopping a statement that writes, rolled back the pending work with it.
inline constexpr const char* DELAI_DEPASSE_TRANSACTION_ANNULEE =
    "d\xE9lai de %d s d\xE9pass\xE9, SQLite a annul\xE9 le travail en attente";
// The limit after the engine's own message, when that message does not name it.
inline constexpr const char* DELAI_DEPASSE_APRES = " (d\xE9lai de %d s d\xE9pass\xE9)";
// A statement whose server answered neither it nor its cancel request within the limit twice.
inline constexpr const char* DELAI_DEPASSE_SERVEUR_MUET =
    "d\xE9lai de %d s d\xE9pass\xE9 deux fois, le serveur ne r\xE9pond plus : connexion abandonn\xE9" "e";
// Why an engine cannot apply a limit.
inline constexpr const char* MOTEUR_SANS_DELAI = "ce moteur ne sait pas limiter cette dur\xE9" "e";
inline constexpr const char* ORACLE_SANS_DELAI_REQUETE =
    "le client Oracle de cette machine ne le permet qu'\xE0 partir de sa version 18";
inline constexpr const char* ORACLE_DELAI_REFUSE = "le client Oracle l'a refus\xE9";
inline constexpr const char* ORACLE_SANS_DELAI_CONNEXION =
    "le client Oracle ne le permet que pour un service en easy-connect (h\xF4te:port/service), "
    "\xE0 partir de sa version 19";
inline constexpr const char* ERREUR_CONNEXION = "Erreur de connexion %d : %s\n";
// A SQLite database that cannot be opened: SQLite's message, then the path it was given.
inline constexpr const char* SQLITE_FICHIER = "%s (fichier %s)";
inline constexpr const char* SQLITE_FICHIER_RELATIF = "%s (fichier %s, chemin relatif au dossier courant)";
// The warning the server gave at logon, as its client words it (line break included).
inline constexpr const char* AVERTISSEMENT_CONNEXION = "Attention : %s";
// A PostgreSQL URI whose host part holds an '@' (libpq would end the password at the first one).
inline constexpr const char* URI_AROBASE_DANS_HOTE =
    "URI PostgreSQL refus\xE9" "e : un '@' dans la partie h\xF4te ; dans le nom ou le mot de passe, "
    "\xE9" "crire '@' sous la forme %40";
inline constexpr const char* ERREUR_ORACLE = "ERREUR ORACLE >> CODE %d, MSG %s\n";
// The reason of a statement that failed for want of memory (a result too large for what is left).
inline constexpr const char* MEMOIRE_INSUFFISANTE = "memoire insuffisante";
// The reason of a statement refused before any engine sees it.
inline constexpr const char* INSTRUCTION_OCTET_NUL = "instruction SQL contenant un octet nul : non executee";
// Reasons an engine gives for a failure of its own: a text that holds no statement, or more
// than one (SQLite runs one at a time), libpq out of memory, and the end that a COPY FROM STDIN
// is given (no data comes from the scenario), which the server then quotes in its error.
inline constexpr const char* INSTRUCTION_VIDE = "instruction SQL vide";
inline constexpr const char* UNE_SEULE_INSTRUCTION = "une seule instruction SQL par commande";
inline constexpr const char* LIBPQ_SANS_MEMOIRE = "libpq : plus de memoire";
inline constexpr const char* COPY_NON_PRIS_EN_CHARGE = "COPY FROM STDIN n'est pas pris en charge";
// The reason of an integer query whose number does not fit the integer result, for an engine
// whose client has no message of its own for it (the Oracle client gives OCI-22053).
inline constexpr const char* VALEUR_HORS_ENTIERS = "valeur hors des entiers 32 bits";
// Said once, after the error of the first failure that shows the session's connection gone:
// every later statement still runs, and fails.
inline constexpr const char* CONNEXION_PERDUE =
    "connexion perdue : le travail en attente est annul\xE9 par le serveur, les commandes suivantes \xE9"
    "chouent\n";

// Command interpreter.
inline constexpr const char* TITRE_LIGNE = "%s - %s\n";
inline constexpr const char* TITRE_APPLICATION = "Application : %s \t\tClient : %s\n";
inline constexpr const char* TITRE_BDD = "sur BDD %s\n";
inline constexpr const char* TITRE_DATE_DEBUT = "date debut : %s\n";
inline constexpr const char* THEME = ">> %s\n";
inline constexpr const char* ERREUR_SQLI = "erreur d'execution : ligne %lld, TEST %s - sqlI %s\n";
inline constexpr const char* ERREUR_SQLS = "erreur d'execution : ligne %lld, TEST %s - sqlS %s\n";
inline constexpr const char* ERREUR_SQLX = "erreur d'execution : ligne %lld, TEST %s - sqlX %s\n";
inline constexpr const char* ERREUR_SQLSET = "erreur d'execution SQLSET : ligne %lld, TEST %s - sqlS %s\n";
inline constexpr const char* ERREUR_SQLT = "erreur d'execution : ligne %lld, TEST %s - sqlT %s\n";
// A LIGNE that cannot be read, a TOLERANCE that is not one: the line is ignored, with its reason.
inline constexpr const char* ERREUR_LIGNE =
    "erreur de syntaxe : ligne %lld, TEST %s - LIGNE %s : ligne ignoree\n";
inline constexpr const char* ERREUR_TOLERANCE =
    "erreur de syntaxe : ligne %lld, TEST %s - TOLERANCE %s : ligne ignoree\n";
inline constexpr const char* PAUSE = "*PAUSE* %s, (puis frappez sur la touche ENTREE)\n";
inline constexpr const char* ECHO = "%s\n";
// A command that failed for want of memory: it fails as a failed statement does, and the run goes on.
inline constexpr const char* ERREUR_MEMOIRE = "erreur d'execution : ligne %lld, TEST %s - %s : memoire insuffisante\n";
// A SET or SQLSET line needs '=' between the name and the value or query.
inline constexpr const char* ERREUR_SANS_EGAL =
    "erreur de syntaxe : ligne %lld, TEST %s - %s sans '=' : ligne ignoree\n";
// A statement whose continuation lines go beyond what a statement text can hold.
inline constexpr const char* ERREUR_TROP_LONG =
    "erreur de syntaxe : ligne %lld, TEST %s - %s de plus de %d caracteres : instruction non executee\n";
// A THEO, ECHO or SET text, or a value to store in a variable, beyond the bound of a value.
inline constexpr const char* ERREUR_VALEUR_TROP_LONGUE =
    "erreur de syntaxe : ligne %lld, TEST %s - %s de plus de %d caracteres : ligne ignoree\n";
inline constexpr const char* VALEUR_DE_VARIABLE = "valeur de variable";

// Aliases.
inline constexpr const char* ALIAS_NON_DEFINI = "Alias %s non defini\n";

// Assertions.
inline constexpr const char* VERDICT_ENTIER = "%-6.6s - %s (theo %s, reel %d)";
inline constexpr const char* VERDICT_TEXTE = "%-6.6s - %s (theo %s, reel %s)";
inline constexpr const char* LIGNE_VERDICT = "%-100s : %s\n";
inline constexpr const char* LIGNE_NON_EFFECTUE = "%-6.6s - %-60s : %s\n";
inline constexpr const char* OK = "OK";
inline constexpr const char* KO = "KO";
inline constexpr const char* NON_EFFECTUE = "NON EFFECTUE";

// CI reports. The error lines go to the console alone, never to the log.
inline constexpr const char* ERREUR_OUVERTURE_RAPPORT = "erreur d'ouverture du rapport %s\n";
inline constexpr const char* ERREUR_ECRITURE_RAPPORT = "erreur d'ecriture du rapport %s\n";
inline constexpr const char* RAPPORT_CONNEXION = "connexion";
inline constexpr const char* RAPPORT_AUCUNE_ASSERTION = "aucune assertion";
inline constexpr const char* RAPPORT_GENRE_ERREUR = "ERREUR";
// A KO: "theo X, reel Y", then the engine's answer when a statement of the test failed before it.
inline constexpr const char* RAPPORT_THEO = "theo ";
inline constexpr const char* RAPPORT_REEL = ", reel ";
inline constexpr const char* RAPPORT_ECHEC_APRES_ERREUR = " (CODE %d, MSG %s)";
// A NON EFFECTUE: the ASSERT line that gave it, as the scenario writes it.
inline constexpr const char* RAPPORT_NON_EFFECTUE = "NON EFFECTUE, ligne %lld : ASSERT%s";
inline constexpr const char* RAPPORT_ERREUR_INSTRUCTION = "ligne %lld : %s\n";
inline constexpr const char* RAPPORT_ERREUR_MOTEUR = "CODE %d, MSG %s\n";
inline constexpr const char* RAPPORT_CONSOLE_OMISE = "[... %zu octets de plus non repris]\n";

// Checking a scenario (--verifier): "file:line: avertissement: finding", as compilers write.
inline constexpr const char* CONSTAT = "%s:%lld: avertissement: %s\n";
inline constexpr const char* ERREUR_LECTURE_CONFIGURATION = "erreur de lecture du fichier de configuration %s\n";
inline constexpr const char* VERIF_APRES_BLANCS = "mot cl\xE9 %s apr\xE8s des blancs : la ligne sera ignor\xE9" "e";
inline constexpr const char* VERIF_MINUSCULES =
    "\"%s\" n'est pas un mot cl\xE9 (les mots cl\xE9s s'\xE9" "crivent en majuscules : %s) : la ligne sera ignor\xE9" "e";
inline constexpr const char* VERIF_PROCHE = "\"%s\" n'est pas un mot cl\xE9 (%s ?) : la ligne sera ignor\xE9" "e";
inline constexpr const char* VERIF_SEPARATEUR =
    "%s suivi de '%c' : ce caract\xE8re est pris pour le s\xE9parateur, la valeur commence apr\xE8s lui";
inline constexpr const char* VERIF_TEST_SANS_ASSERT = "test %s sans ASSERT : il n'aura pas de verdict";
inline constexpr const char* VERIF_ASSERT_AVANT_ID = "ASSERT avant tout ID";
inline constexpr const char* VERIF_ASSERT_SANS_THEO = "ASSERT sans THEO depuis l'ID %s de la ligne %lld";
inline constexpr const char* VERIF_ASSERT_SANS_TXT =
    "ASSERT sans TXT depuis l'ID %s de la ligne %lld : le verdict montrera le libell\xE9 du test %s";
inline constexpr const char* VERIF_ASSERT_SANS_REQUETE =
    "ASSERT sans SQLI ni SQLS depuis l'ID %s de la ligne %lld : il compare le r\xE9sultat du test pr\xE9" "c\xE9" "dent";
inline constexpr const char* VERIF_ASSERT_SANS_AUCUNE_REQUETE =
    "ASSERT avant tout SQLI ou SQLS : il sera NON EFFECTUE";
inline constexpr const char* VERIF_LIGNE_HORS_SQLT =
    "LIGNE dans le test %s sans SQLT : sa table attendue ne sera compar\xE9" "e \xE0 rien";
inline constexpr const char* VERIF_SQLT_SANS_ASSERT = "SQLT sans ASSERT apr\xE8s lui : sa requ\xEAte ne sera pas ex\xE9" "cut\xE9" "e";
inline constexpr const char* VERIF_LIGNE_ILLISIBLE = "LIGNE illisible, %s : la ligne sera ignor\xE9" "e";
inline constexpr const char* VERIF_TOLERANCE = "TOLERANCE refus\xE9" "e, %s : la ligne sera ignor\xE9" "e";
inline constexpr const char* VERIF_SANS_OPERATEUR = "ASSERT sans op\xE9rateur (= < > !) : il sera NON EFFECTUE";
inline constexpr const char* VERIF_OPERATEUR_INCONNU =
    "ASSERT%c : op\xE9rateur inconnu (= < > !), il sera NON EFFECTUE";
inline constexpr const char* VERIF_OPERATEUR_BLANC =
    "ASSERT suivi d'un blanc : l'op\xE9rateur doit suivre le mot cl\xE9, il sera NON EFFECTUE";
inline constexpr const char* VERIF_ASSERT_QUESTION = "ASSERT? laiss\xE9 dans le sc\xE9nario : il sera NON EFFECTUE";
inline constexpr const char* VERIF_OPERATEUR_SUIVI = "ASSERT%c%c : seul l'op\xE9rateur '%c' compte";
inline constexpr const char* VERIF_SUITE_SUR_MOT_CLE =
    "la fin \"%s\" prolonge l'instruction sur la ligne %lld, qui en devient du texte (%s)";
inline constexpr const char* VERIF_SUITE_COMMENTAIRE = "un commentaire";
inline constexpr const char* VERIF_SUITE_FIN_FICHIER = "la fin \"%s\" prolonge l'instruction au-del\xE0 de la fin du fichier";
inline constexpr const char* VERIF_VARIABLE_INCONNUE =
    "{%s} : aucun SET ni SQLSET ne d\xE9" "finit %s avant cette ligne, la r\xE9" "f\xE9rence sera remplac\xE9" "e par rien";
inline constexpr const char* VERIF_ALIAS_INCONNU = "{%s} : alias non d\xE9" "fini dans la section [alias] de la configuration";
inline constexpr const char* VERIF_ALIAS_VARIABLE =
    "{%s} : alias non d\xE9" "fini dans la section [alias] (une variable du sc\xE9nario ne vaut pas dans %s)";
inline constexpr const char* VERIF_ACCOLADE_OUVERTE = "'{' sans '}' : le texte sera gard\xE9 tel quel";
inline constexpr const char* VERIF_SANS_EGAL = "%s sans '=' : la ligne sera ignor\xE9" "e";
inline constexpr const char* VERIF_UTF16 =
    "le fichier semble \xEAtre en UTF-16 : un run le refuse, enregistrez-le en UTF-8 ou en Windows-1252";
inline constexpr const char* VERIF_OCTETS_NULS =
    "octet nul : le texte de la ligne s'arr\xEAte avant lui (%lld ligne(s) du fichier en contiennent)";
inline constexpr const char* VERIF_ID_DOUBLE = "ID %s d\xE9j\xE0 utilis\xE9 ligne %lld";
inline constexpr const char* VERIF_ID_SIX =
    "ID %s affich\xE9 \"%s\" comme l'ID %s de la ligne %lld : les verdicts n'en montrent que 6 caract\xE8res";

// Record mode (--enregistrer): the summary after the run, and why a THEO line is left alone.
inline constexpr const char* ENR_RESUME =
    "\nEnregistrement : %d ligne(s) THEO r\xE9\xE9" "crite(s) dans %s (l'original est gard\xE9 dans %s)\n";
inline constexpr const char* ENR_RESUME_AUCUN = "\nEnregistrement : aucune ligne THEO r\xE9\xE9" "crite, %s est inchang\xE9\n";
inline constexpr const char* ENR_IMPOSSIBLE = "\nEnregistrement impossible : %s : %s ; %s est inchang\xE9\n";
inline constexpr const char* ENR_PAS_UN_FICHIER = "ce n'est pas un fichier ordinaire";
inline constexpr const char* ENR_NON_REMPLACE = "le fichier ne peut \xEAtre remplac\xE9";
inline constexpr const char* ENR_CHANGE =
    "\nEnregistrement annul\xE9 : %s a chang\xE9 pendant l'ex\xE9" "cution ; rien n'est enregistr\xE9\n";
inline constexpr const char* ENR_INTERROMPU =
    "\nEnregistrement interrompu : %s : %s ; l'original est gard\xE9 dans %s\n";
inline constexpr const char* ENR_NON_REECRIT = "%s:%lld: THEO non r\xE9\xE9" "crit : %s\n";
inline constexpr const char* ENR_RAISON_REFERENCE = "sa valeur contient une r\xE9" "f\xE9rence {...}";
inline constexpr const char* ENR_RAISON_OPERATEUR = "ASSERT%c en KO ligne %lld : seul ASSERT= est r\xE9\xE9" "crit";
inline constexpr const char* ENR_RAISON_AUTRE_OPERATEUR = "il sert aussi \xE0 l'ASSERT%c de la ligne %lld, qui tient";
inline constexpr const char* ENR_RAISON_RESULTATS =
    "il sert \xE0 des assertions aux r\xE9sultats diff\xE9rents (lignes %lld et %lld)";
inline constexpr const char* ENR_RAISON_ECHEC = "le r\xE9sultat de la ligne %lld est la valeur d'\xE9" "chec %s d'une requ\xEAte";
// A result holding a line end, as record mode has always said it; the other bytes that would not
// read back (a zero byte, Ctrl+Z) are named by ENR_RAISON_ILLISIBLE.
inline constexpr const char* ENR_RAISON_MULTILIGNE = "le r\xE9sultat de la ligne %lld tient sur plusieurs lignes";
inline constexpr const char* ENR_RAISON_ILLISIBLE =
    "le r\xE9sultat de la ligne %lld%s contient %s : THEO ne le relirait pas tel quel";
inline constexpr const char* ENR_DU_TEST = " (test %s)";
inline constexpr const char* ENR_OCTET_SAUT = "un saut de ligne (\\n)";
inline constexpr const char* ENR_OCTET_RETOUR = "un retour chariot (\\r)";
inline constexpr const char* ENR_OCTET_NUL = "un octet nul (\\0)";
inline constexpr const char* ENR_OCTET_CTRL_Z = "l'octet 0x1A (Ctrl+Z), qui finit un sc\xE9nario sous Windows";
inline constexpr const char* ENR_RAISON_ACCOLADE =
    "le r\xE9sultat de la ligne %lld contient '{', que THEO d\xE9velopperait";
inline constexpr const char* ENR_RAISON_SANS_THEO = "aucune ligne THEO ne pr\xE9" "c\xE8" "de cet ASSERT en KO";
inline constexpr const char* ENR_RAISON_PLUS_THEO = "la ligne n'est plus une ligne THEO dans le fichier";
inline constexpr const char* ENR_RAISON_TROP_LONGUE = "la ligne d\xE9passerait %d caract\xE8res";

// Whole results (SQLT, LIGNE, TOLERANCE). The counts of the verdict line, shown by VERDICT_TEXTE
// as "theo %s, reel %s": "0 ligne" and "1 ligne", then "2 lignes"; past the cap on rows counted,
// "plus de".
inline constexpr const char* TABLE_LIGNE = "%lld ligne";
inline constexpr const char* TABLE_LIGNES = "%lld lignes";
inline constexpr const char* TABLE_PLUS_DE_LIGNES = "plus de %lld lignes";
// The lines after a KO verdict, to the log then the console: each row in LIGNE form, a changed
// row as the expected and the obtained one aligned, then a line of '^' under the cells that
// differ, or the two column counts.
inline constexpr const char* TABLE_DETAIL = "%s\n";
inline constexpr const char* TABLE_ATTENDU = "  ligne %lld : attendu %s";
inline constexpr const char* TABLE_OBTENU = "  ligne %lld : obtenu  %s";
inline constexpr const char* TABLE_COLONNES = "  ligne %lld : %zu colonne(s) attendue(s), %zu obtenue(s)";
inline constexpr const char* TABLE_EN_TROP = "  ligne %lld en trop : %s";
inline constexpr const char* TABLE_MANQUANTE = "  ligne %lld manquante : %s";
inline constexpr const char* TABLE_AUTRES = "  ... et %lld autre(s) ligne(s) diff\xE9rente(s)";
inline constexpr const char* TABLE_PLUS_D_AUTRES = "  ... et plus de %lld autres lignes diff\xE9rentes";
// An unordered comparison of more rows or bytes than it may hold.
inline constexpr const char* TABLE_TROP_POUR_TRIER =
    "  plus de %lld lignes ou %lld Mio obtenus : trop pour les trier, les lignes ne sont pas compar\xE9" "es une \xE0 une";
// Why a LIGNE value cannot be read (the cells counted from 1).
inline constexpr const char* LIGNE_GUILLEMET_OUVERT = "cellule %zu : guillemet ouvert sans guillemet fermant";
inline constexpr const char* LIGNE_APRES_GUILLEMET =
    "cellule %zu : texte apr\xE8s le guillemet fermant (un guillemet dans la cellule s'\xE9" "crit \"\")";
inline constexpr const char* LIGNE_GUILLEMET_NU =
    "cellule %zu : guillemet dans une cellule sans guillemets (\xE9" "crire la cellule entre guillemets, "
    "le guillemet doubl\xE9 : \"a\"\"b\")";
// Why a TOLERANCE value is refused.
inline constexpr const char* TOL_VIDE = "valeur absente : un nombre positif ou nul est attendu (0.05)";
inline constexpr const char* TOL_NEGATIVE = "signe '-' : une tol\xE9rance est positive ou nulle";
inline constexpr const char* TOL_VIRGULE = "virgule : le s\xE9parateur des d\xE9" "cimales est le point (0.05)";
inline constexpr const char* TOL_EXPOSANT = "exposant : une tol\xE9rance s'\xE9" "crit sans exposant (0.001)";
inline constexpr const char* TOL_PAS_UN_NOMBRE = "pas un nombre : un nombre positif ou nul est attendu (0.05)";
// Record mode: the LIGNE lines of a test whose result was more than the comparison may hold.
inline constexpr const char* ENR_RAISON_TROP_DE_LIGNES =
    "le r\xE9sultat de la ligne %lld a plus de %lld lignes ou %lld Mio : il n'est pas gard\xE9";
// Record mode: the expected tables rewritten, and why the LIGNE lines of one are left alone.
inline constexpr const char* ENR_RESUME_TABLES =
    "\nEnregistrement : %d table(s) LIGNE r\xE9\xE9" "crite(s) dans %s (l'original est gard\xE9 dans %s)\n";
inline constexpr const char* ENR_NON_REECRIT_TABLE = "%s:%lld: LIGNE non r\xE9\xE9" "crites : %s\n";
inline constexpr const char* ENR_RAISON_ACCOLADE_LIGNE =
    "le r\xE9sultat de la ligne %lld contient '{', que LIGNE d\xE9velopperait";
inline constexpr const char* ENR_RAISON_SANS_LIGNE = "aucune ligne LIGNE dans le test de cet ASSERT en KO";
inline constexpr const char* ENR_RAISON_PLUS_LIGNE = "la ligne n'est plus une ligne LIGNE dans le fichier";
inline constexpr const char* ENR_RAISON_ECHEC_TABLE = "la requ\xEAte SQLT de l'ASSERT de la ligne %lld a \xE9" "chou\xE9";
// The HTML report (--html): the page's own words. The page converts them to UTF-8.
inline constexpr const char* HTML_TITRE_PAGE = "varnok - %s - %s";
inline constexpr const char* HTML_BANNIERE_SUCCES = "Recette r\xE9ussie";
inline constexpr const char* HTML_BANNIERE_ECHEC = "Recette en \xE9" "chec";
inline constexpr const char* HTML_BANNIERE_VIDE = "Aucun test ex\xE9" "cut\xE9";
inline constexpr const char* HTML_SUR_TESTS[2] = {" sur %d test", " sur %d tests"};
inline constexpr const char* HTML_PREMIER_ECHEC = "Aller au premier \xE9" "chec : ";
// The outcomes of a test, singular then plural, as the counts name them.
inline constexpr const char* HTML_ISSUES[5][2] = {
    {"r\xE9ussi", "r\xE9ussis"},
    {"KO", "KO"},
    {"erreur", "erreurs"},
    {"NON EFFECTUE", "NON EFFECTUE"},
    {"sans assertion", "sans assertion"},
};
// The verdict word of a test's row, and the filter of its outcome.
inline constexpr const char* HTML_VERDICTS[5] = {"OK", "KO", "ERREUR", "NON EFFECTUE", "SANS ASSERTION"};
inline constexpr const char* HTML_FILTRES[5] = {"R\xE9ussis", "KO", "Erreurs", "NON EFFECTUE", "Sans assertion"};
inline constexpr const char* HTML_FILTRE_TOUS = "Tous";
inline constexpr const char* HTML_AUCUN_TEST = "aucun test";
// The note of a lot of passed tests that the script renders: "200 r\xE9ussis : T01001 \xE0 T01200".
inline constexpr const char* HTML_LOT_A = " \xE0 ";
// The title block.
inline constexpr const char* HTML_CLIENT = "Client";
inline constexpr const char* HTML_APPLICATION = "Application";
inline constexpr const char* HTML_TITRES = "Titres du sc\xE9nario";
inline constexpr const char* HTML_SCENARIO = "Sc\xE9nario";
inline constexpr const char* HTML_BDD = "Base";
inline constexpr const char* HTML_MOTEUR = "Moteur";
inline constexpr const char* HTML_DEBUT = "D\xE9" "but";
inline constexpr const char* HTML_FIN = "Fin";
inline constexpr const char* HTML_CONNEXION = "Connexion";
inline constexpr const char* HTML_TRAITEMENT = "Traitement";
inline constexpr const char* HTML_SECONDES = "%.2f secondes";
inline constexpr const char* HTML_NON_ATTEINT = "non atteint";
// The summary, with the log's words and numbers.
inline constexpr const char* HTML_RESUME = "R\xE9sum\xE9";
inline constexpr const char* HTML_NB_TESTS = "nb tests";
inline constexpr const char* HTML_DONT_KO = "dont KO";
inline constexpr const char* HTML_ET_OK = "et OK";
inline constexpr const char* HTML_COMPTE_POURCENTAGE = "%d (%3.2lf%%)";
inline constexpr const char* HTML_COMPTE_SANS_POURCENTAGE = "%d (-.--%%)";
inline constexpr const char* HTML_SANS_RESUME = "Le run s'est arr\xEAt\xE9 avant son r\xE9sum\xE9 : aucun test n'a \xE9t\xE9 ex\xE9" "cut\xE9.";
inline constexpr const char* HTML_NOTE_RESUME =
    "Comme le log, le r\xE9sum\xE9 compte les lignes ID et les assertions ; la barre compte les tests par issue.";
inline constexpr const char* HTML_REPARTITION = "R\xE9partition des tests par issue";
// The themes, the slowest tests and the list of tests.
inline constexpr const char* HTML_THEMES = "Th\xE8mes";
inline constexpr const char* HTML_SCENARIOS = "Sc\xE9narios";
inline constexpr const char* HTML_CAMPAGNE = "Campagne : %d sc\xE9nario(s)";
inline constexpr const char* HTML_THEME = "Th\xE8me";
inline constexpr const char* HTML_TESTS = "Tests";
inline constexpr const char* HTML_PLUS_LENTS = "Les tests les plus lents";
inline constexpr const char* HTML_RECHERCHE = "Rechercher un identifiant ou un libell\xE9";
inline constexpr const char* HTML_AUCUNE_CORRESPONDANCE = "Aucun test ne correspond.";
inline constexpr const char* HTML_COLONNES[6] = {"Identifiant", "Libell\xE9", "Verdict", "Attendu", "Obtenu", "Dur\xE9" "e"};
inline constexpr const char* HTML_MS = "%d ms";
// The details of a test.
inline constexpr const char* HTML_LIGNE = "ligne %lld : ";
inline constexpr const char* HTML_ATTENDU = "attendu ";
inline constexpr const char* HTML_OBTENU = ", obtenu ";
// The engine's code before its message, as the error lines write them.
inline constexpr const char* HTML_CODE_MESSAGE = "CODE %d, MSG ";
inline constexpr const char* HTML_CONSOLE = "Console";
inline constexpr const char* HTML_DIFFERENCE = "Diff\xE9rence des tables";

}  // namespace textes
