// The HTML report's writer: one page in French and UTF-8, its styles and script inside, made
// from the page model of html.h; the rows are streamed, so memory stays flat in the tests.
#include "rapports/html.h"

#include <algorithm>
#include <utility>

#include "commun/encodage.h"
#include "commun/sortie.h"
#include "commun/textes.h"
#include "rapports/composition.h"

namespace {

// Composed text goes to its file by lots of this many bytes.
constexpr std::size_t LOT_HTML = 1 << 16;
constexpr std::size_t NB_PLUS_LENTS = 10;
// The rows written as HTML whatever their outcome, so that a page of ordinary size reads whole
// without its script; beyond them, passed tests go in lots of LOT_LIGNES.
constexpr int32_t LIGNES_IMMEDIATES = 1000;
constexpr int32_t LOT_LIGNES = 200;

// The short name of each outcome, in the order of issue_html: the class of its rows, the
// value of its filter, its colour in the styles.
constexpr const char* CLASSES[NB_ISSUES_HTML] = {"r", "k", "e", "n", "s"};
// The order in which counts are named: what went wrong first.
constexpr issue_html ORDRE_DES_COMPTES[] = {issue_html::KO, issue_html::ERREUR, issue_html::NON_EFFECTUE,
                                            issue_html::REUSSI, issue_html::SAUTE};

int rang(issue_html issue) { return static_cast<int>(issue); }

bool en_echec(issue_html issue) {
  return issue == issue_html::KO || issue == issue_html::ERREUR || issue == issue_html::NON_EFFECTUE;
}

// The styles and the script of the page. They are code, not text shown to a reader (every word
// the page shows comes from textes.h through the writer), ASCII only, and kept here as raw
// strings so that the page is made by this one file, with nothing to find at run time.
constexpr const char STYLES[] = R"css(
:root{--r:#2e7d32;--k:#c62828;--e:#6a1b9a;--n:#d84315;--s:#757575;color-scheme:light}
*{box-sizing:border-box}
body{margin:0;font:15px/1.45 system-ui,"Segoe UI",Roboto,"Helvetica Neue",Arial,sans-serif;color:#1c1c1c;background:#f4f5f7}
main{max-width:1400px;margin:0 auto;padding:0 1.25rem 3rem}
.banniere{color:#fff;background:var(--s);padding:1rem 1.5rem}
.banniere.etat-succes{background:var(--r)}
.banniere.etat-echec{background:var(--k)}
.banniere p{margin:.15rem 0}
.banniere .etat{font-size:1.6rem;font-weight:700}
.banniere a{color:#fff;font-weight:600}
main>section{margin-top:1.25rem;background:#fff;border:1px solid #dde1e6;border-radius:8px;padding:1rem 1.25rem}
h1{font-size:1.4rem;margin:0 0 .6rem}
h2{font-size:1.15rem;margin:0 0 .6rem}
h3{font-size:1rem;margin:1.1rem 0 .3rem}
dl{display:grid;grid-template-columns:max-content 1fr;gap:.15rem 1.25rem;margin:0}
dt{color:#555}
dd{margin:0;grid-column:2;overflow-wrap:anywhere}
table{border-collapse:collapse}
th,td{padding:.2rem .8rem .2rem 0;text-align:left;border-bottom:1px solid #eceff3;font-variant-numeric:tabular-nums}
svg.barre{display:block;width:100%;height:22px;margin:.9rem 0 .5rem}
rect.r{fill:var(--r)}rect.k{fill:var(--k)}rect.e{fill:var(--e)}rect.n{fill:var(--n)}rect.s{fill:var(--s)}rect.vide{fill:#d5d9de}
.legende{list-style:none;padding:0;margin:0;display:flex;flex-wrap:wrap;gap:.3rem 1.4rem}
.legende li::before{content:"";display:inline-block;width:.8em;height:.8em;border-radius:2px;margin-right:.4em;background:var(--s)}
.legende li.r::before{background:var(--r)}.legende li.k::before{background:var(--k)}.legende li.e::before{background:var(--e)}
.legende li.n::before{background:var(--n)}
.note,.comptes{color:#555;font-size:.88rem;margin:.5rem 0 0}
#lents ol{margin:0;padding-left:1.6rem}
#filtres{display:none;flex-wrap:wrap;gap:.4rem;align-items:center;margin:.2rem 0 .8rem}
.js #filtres{display:flex}
#filtres button{font:inherit;padding:.2rem .8rem;border:1px solid #c3c9d1;border-radius:999px;background:#fff;cursor:pointer}
#filtres button[aria-pressed=true]{background:#1c1c1c;border-color:#1c1c1c;color:#fff}
#recherche{font:inherit;margin-left:auto;min-width:24em;padding:.25rem .6rem;border:1px solid #c3c9d1;border-radius:6px}
.colonnes,#tests summary{display:grid;grid-template-columns:7em minmax(8em,1fr) 11em minmax(5em,.6fr) minmax(5em,.6fr) 5.5em;gap:0 .8rem;align-items:baseline}
.colonnes{font-weight:600;color:#555;padding:.3rem .6rem .3rem calc(.6rem + 4px);border-bottom:2px solid #dde1e6}
.colonnes span:last-child,#tests summary>:last-child{text-align:right}
details.t{content-visibility:auto;contain-intrinsic-size:auto 1.9em;border-bottom:1px solid #eceff3;border-left:4px solid var(--s)}
details.t.r{border-left-color:var(--r)}details.t.k{border-left-color:var(--k)}details.t.e{border-left-color:var(--e)}details.t.n{border-left-color:var(--n)}
#tests summary{padding:.25rem .6rem;cursor:pointer;list-style:none}
#tests summary::-webkit-details-marker{display:none}
#tests summary:hover{background:#f0f4fa}
#tests summary>*{overflow:hidden;text-overflow:ellipsis;white-space:nowrap;font-variant-numeric:tabular-nums}
#tests summary>i{font-style:normal;font-weight:700;color:var(--s)}
#tests .t.r summary>i,li.r{color:var(--r)}#tests .t.k summary>i,li.k{color:var(--k)}#tests .t.e summary>i,li.e{color:var(--e)}
#tests .t.n summary>i,li.n{color:var(--n)}
details.t>div{padding:.3rem .9rem .7rem 1.6rem;background:#fafbfc}
details.t ol{margin:.2rem 0;padding-left:1.2rem}
p.c{margin:.5rem 0 0;font-weight:600;color:#555}
pre,code{font:13px/1.4 ui-monospace,"Cascadia Mono",Consolas,"DejaVu Sans Mono",monospace}
pre{white-space:pre-wrap;overflow-wrap:anywhere;background:#eef1f4;color:#1c1c1c;padding:.45rem .7rem;border-radius:4px;margin:.3rem 0}
code{background:#eef1f4;color:#1c1c1c;padding:0 .2em;border-radius:3px;overflow-wrap:anywhere}
#tests[data-filtre=r] .t:not(.r),#tests[data-filtre=k] .t:not(.k),#tests[data-filtre=e] .t:not(.e),
#tests[data-filtre=n] .t:not(.n),#tests[data-filtre=s] .t:not(.s),.t.x,.theme.x,.lot.x,.js .note-lot,
#tests[data-filtre=k] .lot,#tests[data-filtre=e] .lot,#tests[data-filtre=n] .lot,#tests[data-filtre=s] .lot{display:none}
.note-lot{margin:0;padding:.25rem .6rem;color:#555;border-left:4px solid var(--r);border-bottom:1px solid #eceff3}
@media print{#filtres,#aucun{display:none!important}details.t{content-visibility:visible}body,main>section{background:#fff}
.banniere,rect,.legende li::before{print-color-adjust:exact;-webkit-print-color-adjust:exact}}
)css";

// The styles a campaign's page adds: its scenarios' sections.
constexpr const char STYLES_CAMPAGNE[] = R"css(
section.scenario{margin-top:1.6rem}section.scenario>h2{padding-top:.6rem;border-top:2px solid #dde1e6}
section.scenario>dl{margin:.2rem 0 .3rem}.etat-scenario{color:var(--e);font-weight:600}
)css";

// Filters by outcome and search over identifiers and labels. A filter sets one attribute that
// the styles read; the search marks only the rows whose state changes, once the reader has
// stopped typing. Links to a test open it, shown even when a filter or the search hid it.
constexpr const char SCRIPT[] = R"js(
(function () {
  'use strict';
  var d = document, liste = d.getElementById('tests'), recherche = d.getElementById('recherche');
  var aucun = d.getElementById('aucun'), boutons = d.querySelectorAll('#filtres button');
  var filtre = 'tous', cherche = '', attente = 0, index = null;
  d.documentElement.classList.add('js');

  // Lots of passed tests: their rows are the text of a data block, rendered when the lot comes
  // near the view. Until then the lot takes the height of the rows it would show.
  var lots = [], hauteur = 31, premiere = liste.querySelector('details.t');
  if (premiere) hauteur = premiere.getBoundingClientRect().height || hauteur;
  var observateur = window.IntersectionObserver ? new IntersectionObserver(function (entrees) {
    for (var i = 0; i < entrees.length; i++) if (entrees[i].isIntersecting) rendre(entrees[i].target.lot);
  }, { rootMargin: '1500px 0px' }) : null;
  Array.prototype.forEach.call(liste.querySelectorAll('div.lot'), function (e) {
    var note = e.querySelector('.note-lot');
    var lot = { e: e, bloc: e.querySelector('script'), n: +note.getAttribute('data-n'), de: +note.getAttribute('data-de'),
                a: +note.getAttribute('data-a'), visibles: 0, rendu: false, textes: null, s: null };
    lot.visibles = lot.n;
    e.lot = lot;
    lots.push(lot);
    e.style.height = lot.n * hauteur + 'px';
    if (observateur) observateur.observe(e);
  });
  if (!observateur) lots.forEach(rendre);
  function rendre(lot) {
    if (lot.rendu) return;
    lot.rendu = true;
    if (observateur) observateur.unobserve(lot.e);
    var html = lot.bloc.textContent;
    lot.e.textContent = '';
    lot.e.insertAdjacentHTML('beforeend', html);
    lot.e.style.height = '';
    lot.e.classList.add('rendu');
    if (!index) return;
    var lignes = lot.e.querySelectorAll('details.t');
    for (var i = 0; i < lignes.length; i++) {
      var l = ligne(lignes[i], lot.s);
      l.exclue = cherche !== '' && l.texte.indexOf(cherche) < 0;
      l.e.classList.toggle('x', l.exclue);
    }
    appliquer();
  }
  // The identifiers and labels of a lot not rendered, read from its rows' text.
  function textes_du_lot(lot) {
    if (lot.textes) return lot.textes;
    var t = d.createElement('textarea'), r = /<summary><b>([^<]*)<\/b><span>([^<]*)<\/span>/g, m;
    lot.textes = [];
    while ((m = r.exec(lot.bloc.textContent))) {
      t.innerHTML = m[1] + '\n' + m[2];
      lot.textes.push(t.value.toLowerCase());
    }
    return lot.textes;
  }

  // A row's outcome is the second class of its element; its identifier and label are the
  // first two cells of its summary.
  function ligne(e, s) {
    var c = e.firstElementChild.children;
    var l = { e: e, s: s, issue: e.classList[1], exclue: false,
              texte: (c[0].textContent + '\n' + c[1].textContent).toLowerCase() };
    index.lignes.push(l);
    return l;
  }
  // Rows, sections and lots, read at the first filter or search.
  function indexer() {
    index = { lignes: [], sections: [] };
    var sections = liste.querySelectorAll('section.theme');
    for (var i = 0; i < sections.length; i++) {
      var s = { e: sections[i], n: null };
      index.sections.push(s);
      var lignes = sections[i].querySelectorAll('details.t');
      for (var j = 0; j < lignes.length; j++) ligne(lignes[j], s);
      var siens = sections[i].querySelectorAll('div.lot');
      for (j = 0; j < siens.length; j++) siens[j].lot.s = s;
    }
  }
  // Counts what the search leaves of each outcome, hides the sections and lots left without a
  // row, and says when no row is left at all.
  function appliquer() {
    var i, s, total = 0, restreint = filtre !== 'tous' || cherche !== '';
    for (i = 0; i < index.sections.length; i++) index.sections[i].n = { tous: 0 };
    for (i = 0; i < index.lignes.length; i++) {
      var l = index.lignes[i];
      if (l.exclue) continue;
      l.s.n.tous++;
      l.s.n[l.issue] = (l.s.n[l.issue] || 0) + 1;
    }
    for (i = 0; i < lots.length; i++) {
      var lot = lots[i];
      if (lot.rendu) continue;
      lot.s.n.tous += lot.visibles;
      lot.s.n.r = (lot.s.n.r || 0) + lot.visibles;
      lot.e.classList.toggle('x', lot.visibles === 0);
      lot.e.style.height = lot.visibles * hauteur + 'px';
    }
    for (i = 0; i < index.sections.length; i++) {
      s = index.sections[i];
      var n = s.n[filtre] || 0;
      total += n;
      s.e.classList.toggle('x', restreint && n === 0);
    }
    aucun.hidden = !restreint || total > 0;
  }
  function filtrer(f) {
    if (!index) indexer();
    filtre = f;
    liste.setAttribute('data-filtre', f);
    for (var i = 0; i < boutons.length; i++) {
      boutons[i].setAttribute('aria-pressed', String(boutons[i].getAttribute('data-filtre') === f));
    }
    appliquer();
  }
  function chercher() {
    if (!index) indexer();
    cherche = recherche.value.trim().toLowerCase();
    var i, j;
    for (i = 0; i < index.lignes.length; i++) {
      var l = index.lignes[i], exclue = cherche !== '' && l.texte.indexOf(cherche) < 0;
      if (exclue === l.exclue) continue;
      l.exclue = exclue;
      l.e.classList.toggle('x', exclue);
    }
    for (i = 0; i < lots.length; i++) {
      var lot = lots[i];
      if (lot.rendu) continue;
      if (cherche === '') {
        lot.visibles = lot.n;
        continue;
      }
      var textes = textes_du_lot(lot);
      for (lot.visibles = 0, j = 0; j < textes.length; j++) if (textes[j].indexOf(cherche) >= 0) lot.visibles++;
    }
    appliquer();
  }
  d.getElementById('filtres').addEventListener('click', function (e) {
    var b = e.target.closest('button[data-filtre]');
    if (b) filtrer(b.getAttribute('data-filtre'));
  });
  recherche.addEventListener('input', function () {
    clearTimeout(attente);
    attente = setTimeout(chercher, 250);
  });
  // A test or a theme that a link names: rendered when it waits in a lot, shown even when a
  // filter or the search hid it, a test opened.
  function montrer(id) {
    var cible = id && d.getElementById(id), numero = /^t[0-9]+$/.test(id) ? +id.slice(1) : 0;
    for (var i = 0; !cible && numero && i < lots.length; i++) {
      if (numero < lots[i].de || numero > lots[i].a) continue;
      rendre(lots[i]);
      cible = d.getElementById(id);
    }
    if (!cible || !liste.contains(cible)) return;
    if (cible.offsetParent === null) {
      recherche.value = '';
      chercher();
      filtrer('tous');
    }
    if (cible.tagName === 'DETAILS') cible.open = true;
    cible.scrollIntoView({ block: 'start' });
    // Rows above it that were not laid out yet take their real height once the window nears
    // them, and push it away: it is brought back at each frame until it stays in place.
    var images = 0, stables = 0;
    (function recaler() {
      if (Math.abs(cible.getBoundingClientRect().top) > 2) {
        stables = 0;
        cible.scrollIntoView({ block: 'start' });
      } else {
        stables++;
      }
      if (stables < 3 && ++images < 60) requestAnimationFrame(recaler);
    })();
  }
  d.addEventListener('click', function (e) {
    var a = e.target.closest('a[href^="#t"]');
    if (!a) return;
    e.preventDefault();
    var id = a.getAttribute('href').slice(1);
    if (location.hash === '#' + id) montrer(id);
    else location.hash = id;
  });
  window.addEventListener('hashchange', function () { montrer(location.hash.slice(1)); });
  if (location.hash) montrer(location.hash.slice(1));
})();
)js";

// --- Texts in the page.

// How each byte of a Windows-1252 text is written: as it is, as an entity, in UTF-8, or, for
// the control characters that HTML does not carry (C0 but the line feed, DEL, and the five
// bytes Windows-1252 leaves undefined, which convert to C1 controls), in the visible form of
// verdict lines (\xNN).
struct t_formes {
  std::string forme[256];
  bool tel_quel[256] = {};
  bool rendu_visible[256] = {};  // written as \xNN: a backslash before it is doubled

  t_formes() {
    static const char HEXA[] = "0123456789ABCDEF";
    for (int c = 0; c < 256; ++c) {
      unsigned char octet = static_cast<unsigned char>(c);
      bool controle = (c < 0x20 && c != '\n') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F ||
                      c == 0x90 || c == 0x9D;
      if (controle) {
        rendu_visible[c] = true;
        forme[c] = std::string("\\x") + HEXA[c >> 4] + HEXA[c & 0xF];
      } else if (c >= 0x80) {
        forme[c] = cp1252_vers_utf8(std::string_view(reinterpret_cast<const char*>(&octet), 1));
      } else {
        tel_quel[c] = true;
      }
    }
    const std::pair<char, const char*> entites[] = {
        {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
    for (const auto& [c, entite] : entites) {
      tel_quel[static_cast<unsigned char>(c)] = false;
      forme[static_cast<unsigned char>(c)] = entite;
    }
  }
};

const t_formes& formes() {
  static const t_formes table;
  return table;
}

// Appends `texte` (Windows-1252) to `z` as HTML text or attribute value, in UTF-8. The runs
// of bytes that need nothing, the most of every text, are copied whole.
void ajouter_html(std::string& z, std::string_view texte) {
  const t_formes& f = formes();
  std::size_t debut = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(texte[i]);
    if (f.tel_quel[c]) {
      if (c != '\\' || i + 1 == texte.size() || !f.rendu_visible[static_cast<unsigned char>(texte[i + 1])]) continue;
      z.append(texte.substr(debut, i + 1 - debut));
      z += '\\';  // so that "\" before a control character does not read as one of its forms
      debut = i + 1;
      continue;
    }
    z.append(texte.substr(debut, i - debut));
    z += f.forme[c];
    debut = i + 1;
  }
  z.append(texte.substr(debut));
}

// The composition of the page, and the areas it reuses.
struct t_ecriture {
  std::string& z;
  std::string visible, ligne;
};

// A value on one line, as its verdict line shows it (control characters visible), escaped.
void ajouter_valeur(t_ecriture& e, const std::string& valeur) { ajouter_html(e.z, texte_visible(valeur, e.visible)); }

// A text of several lines (console, messages): each line as a value, the line breaks kept,
// those at its end left out.
void ajouter_lignes(t_ecriture& e, std::string_view texte) {
  while (!texte.empty() && texte.back() == '\n') texte.remove_suffix(1);
  while (true) {
    std::size_t fin = texte.find('\n');
    e.ligne.assign(texte.substr(0, fin));
    ajouter_valeur(e, e.ligne);
    if (fin == std::string_view::npos) return;
    e.z += '\n';
    texte.remove_prefix(fin + 1);
  }
}

void ajouter_entier(std::string& z, long long n) { z += std::to_string(n); }

// A text of textes.h composed with numbers, escaped.
template <typename... T>
void ajouter_format(t_ecriture& e, const char* format, T... arguments) {
  formater(e.ligne, format, arguments...);
  ajouter_html(e.z, e.ligne);
}

// "2 KO, 1 erreur, 5 reussis sur 8 tests": each outcome that counts, the worst first.
void ajouter_comptes(t_ecriture& e, const std::array<int32_t, NB_ISSUES_HTML>& par_issue) {
  int32_t total = 0;
  bool premier = true;
  for (issue_html issue : ORDRE_DES_COMPTES) {
    int32_t n = par_issue[rang(issue)];
    total += n;
    if (n == 0) continue;
    if (!premier) e.z += ", ";
    premier = false;
    ajouter_entier(e.z, n);
    e.z += ' ';
    ajouter_html(e.z, textes::HTML_ISSUES[rang(issue)][n > 1]);
  }
  if (total == 0) {
    ajouter_html(e.z, textes::HTML_AUCUN_TEST);
    return;
  }
  ajouter_format(e, textes::HTML_SUR_TESTS[total > 1], total);
}

// --- The tests.

// The step whose values the row shows: the first that gave the test its outcome (for an error,
// the last failed statement). Null for a test without one.
const t_etape_html* etape_du_rang(const t_test_html& test, issue_html issue) {
  const t_etape_html* trouvee = nullptr;
  for (const t_etape_html& etape : test.etapes) {
    bool assertion = etape.genre == genre_etape_html::ASSERTION;
    switch (issue) {
      case issue_html::REUSSI: if (assertion && etape.obtenu == verdict_html::OK) return &etape; break;
      case issue_html::KO: if (assertion && etape.obtenu == verdict_html::KO) return &etape; break;
      case issue_html::NON_EFFECTUE: if (assertion && etape.obtenu == verdict_html::NON_EFFECTUE) return &etape; break;
      case issue_html::ERREUR: if (!assertion) trouvee = &etape; break;
      case issue_html::SAUTE: break;
    }
  }
  return trouvee;
}

// "CODE n, MSG message" of a failed statement; the message alone for the connection.
void ajouter_erreur(t_ecriture& e, const t_etape_html& etape, bool sur_une_ligne) {
  std::string_view message = etape.message;
  if (sur_une_ligne) message = message.substr(0, message.find('\n'));
  if (!etape.instruction.empty()) ajouter_format(e, textes::HTML_CODE_MESSAGE, etape.code);
  if (sur_une_ligne) {
    e.ligne.assign(message);
    ajouter_valeur(e, e.ligne);
  } else {
    ajouter_lignes(e, message);
  }
}

void ajouter_etape(t_ecriture& e, const t_etape_html& etape) {
  bool assertion = etape.genre == genre_etape_html::ASSERTION;
  int classe = !assertion ? rang(issue_html::ERREUR)
               : etape.obtenu == verdict_html::OK ? rang(issue_html::REUSSI)
               : etape.obtenu == verdict_html::KO ? rang(issue_html::KO)
                                                  : rang(issue_html::NON_EFFECTUE);
  e.z.append("<li class=\"").append(CLASSES[classe]).append("\">");
  if (etape.ligne > 0) ajouter_format(e, textes::HTML_LIGNE, etape.ligne);
  if (!assertion) {
    if (!etape.instruction.empty()) {
      e.z += "<code>";
      ajouter_valeur(e, etape.instruction);
      e.z += "</code>";
    }
    e.z += "<pre>\n";
    ajouter_erreur(e, etape, false);
    e.z += "</pre></li>";
    return;
  }
  e.z += "ASSERT";
  ajouter_valeur(e, etape.assertion);
  e.z += " : ";
  if (etape.obtenu != verdict_html::NON_EFFECTUE) {
    ajouter_html(e.z, textes::HTML_ATTENDU);
    e.z += "<code>";
    ajouter_valeur(e, etape.theo);
    e.z += "</code>";
    ajouter_html(e.z, textes::HTML_OBTENU);
    e.z += "<code>";
    ajouter_valeur(e, etape.reel);
    e.z += "</code> : ";
  }
  ajouter_html(e.z, etape.obtenu == verdict_html::OK   ? textes::OK
                    : etape.obtenu == verdict_html::KO ? textes::KO
                                                       : textes::NON_EFFECTUE);
  e.z += "</li>";
}

// A block of lines under its heading; the line feed after <pre> is the one HTML drops, so a
// text that starts with an empty line keeps it.
void ajouter_bloc(t_ecriture& e, const char* titre, std::string_view texte) {
  e.z += "<p class=\"c\">";
  ajouter_html(e.z, titre);
  e.z += "</p><pre>\n";
  ajouter_lignes(e, texte);
  e.z += "</pre>";
}

// One test: its row, which opens to its details. A failure's details are open, so that the
// page printed or read without its script shows them. A passed test's details are its
// assertions alone: its console holds only their verdict lines, and the page stays small.
void ecrire_test(t_ecriture& e, int32_t numero, const t_test_html& test, issue_html issue) {
  std::string& z = e.z;
  z.append("<details class=\"t ").append(CLASSES[rang(issue)]).append("\" id=\"t");
  ajouter_entier(z, numero);
  z += en_echec(issue) ? "\" open><summary><b>" : "\"><summary><b>";
  ajouter_valeur(e, test.id);
  z += "</b><span>";
  ajouter_valeur(e, test.libelle);
  z += "</span><i>";
  ajouter_html(z, textes::HTML_VERDICTS[rang(issue)]);
  z += "</i><span>";
  const t_etape_html* etape = etape_du_rang(test, issue);
  if (etape != nullptr && etape->genre == genre_etape_html::ASSERTION) {
    ajouter_valeur(e, etape->theo);
    z += "</span><span>";
    ajouter_valeur(e, etape->reel);
  } else {
    z += "</span><span>";
    if (etape != nullptr) ajouter_erreur(e, *etape, true);
  }
  z += "</span><span>";
  ajouter_format(e, textes::HTML_MS, test.duree_ms);
  z += "</span></summary><div>";
  if (!test.etapes.empty()) {
    z += "<ol>";
    for (const t_etape_html& une : test.etapes) ajouter_etape(e, une);
    z += "</ol>";
  }
  if (issue != issue_html::REUSSI && !test.console.empty()) ajouter_bloc(e, textes::HTML_CONSOLE, test.console);
  if (!test.difference.empty()) {
    z += "<p class=\"c\">";
    ajouter_html(z, textes::HTML_DIFFERENCE);
    z += "</p><pre>\n";
    for (const std::string& ligne : test.difference) {
      ajouter_valeur(e, ligne);
      z += '\n';
    }
    z += "</pre>";
  }
  z += "</div></details>\n";
}

// Counts the test that is about to be written as row `bilan.nb_tests + 1`.
void compter_test(t_bilan_html& bilan, const t_test_html& test, issue_html issue) {
  int32_t numero = ++bilan.nb_tests;
  ++bilan.par_issue[rang(issue)];
  if (bilan.themes.empty()) bilan.themes.emplace_back();
  ++bilan.themes.back().par_issue[rang(issue)];
  if (!bilan.scenarios.empty()) ++bilan.scenarios.back().par_issue[rang(issue)];
  if (bilan.premier_echec == 0 && en_echec(issue)) {
    bilan.premier_echec = numero;
    bilan.id_premier_echec = test.id;
    bilan.libelle_premier_echec = test.libelle;
  }
  auto& lents = bilan.plus_lents;
  if (lents.size() == NB_PLUS_LENTS && test.duree_ms <= lents.back().duree_ms) return;
  auto place = std::find_if(lents.begin(), lents.end(), [&](const t_lent_html& l) { return l.duree_ms < test.duree_ms; });
  lents.insert(place, t_lent_html{test.duree_ms, numero, test.id, test.libelle});
  if (lents.size() > NB_PLUS_LENTS) lents.pop_back();
}

// The end of a lot: its note says which tests it holds, to a reader without the script too.
void fermer_lot(t_ecriture& e, t_lot_html& lot) {
  if (lot.n == 0) return;
  e.z += "</script><p class=\"note-lot\" data-n=\"";
  ajouter_entier(e.z, lot.n);
  e.z += "\" data-de=\"";
  ajouter_entier(e.z, lot.premier);
  e.z += "\" data-a=\"";
  ajouter_entier(e.z, lot.premier + lot.n - 1);
  e.z += "\">";
  ajouter_entier(e.z, lot.n);
  e.z += ' ';
  ajouter_html(e.z, textes::HTML_ISSUES[rang(issue_html::REUSSI)][lot.n > 1]);
  e.z += " : ";
  ajouter_valeur(e, lot.id_premier);
  if (lot.n > 1) {
    ajouter_html(e.z, textes::HTML_LOT_A);
    ajouter_valeur(e, lot.id_dernier);
  }
  e.z += "</p></div>\n";
  lot = t_lot_html{};
}

// The row of a test, in a lot when it is a passed test beyond the first rows. A lot's rows are
// the text of a data block (a script element of a type no browser runs), which nothing in them
// can end: every '<' of a value is escaped.
void ecrire_ligne(t_ecriture& e, t_lot_html& lot, int32_t numero, const t_test_html& test, issue_html issue) {
  if (issue != issue_html::REUSSI || numero <= LIGNES_IMMEDIATES) {
    fermer_lot(e, lot);
    ecrire_test(e, numero, test, issue);
    return;
  }
  if (lot.n == 0) {
    e.z += "<div class=\"lot\"><script type=\"text/plain\">\n";
    lot.premier = numero;
    lot.id_premier = test.id;
  }
  ecrire_test(e, numero, test, issue);
  lot.id_dernier = test.id;
  if (++lot.n == LOT_LIGNES) fermer_lot(e, lot);
}

void ouvrir_theme(t_ecriture& e, std::size_t numero, std::string_view nom) {
  e.z += "<section class=\"theme\" id=\"th";
  ajouter_entier(e.z, static_cast<long long>(numero));
  e.z += "\"><h3>";
  e.ligne.assign(nom);
  ajouter_valeur(e, e.ligne);
  e.z += "</h3>\n";
}

void fermer_theme(t_ecriture& e, t_lot_html& lot, const t_bilan_theme_html& theme) {
  fermer_lot(e, lot);
  e.z += "<p class=\"comptes\">";
  ajouter_comptes(e, theme.par_issue);
  e.z += "</p></section>\n";
}

// --- The head of the page: banner, title block, summary, themes, slowest tests, filters.

const char* mots_de_l_etat(const t_bilan_html& bilan, const char*& classe) {
  const auto& n = bilan.par_issue;
  if (n[rang(issue_html::KO)] + n[rang(issue_html::ERREUR)] + n[rang(issue_html::NON_EFFECTUE)] > 0) {
    classe = "etat-echec";
    return textes::HTML_BANNIERE_ECHEC;
  }
  if (n[rang(issue_html::REUSSI)] > 0) {
    classe = "etat-succes";
    return textes::HTML_BANNIERE_SUCCES;
  }
  classe = "etat-vide";
  return textes::HTML_BANNIERE_VIDE;
}

void ajouter_ligne_entete(t_ecriture& e, const char* terme, const std::string& valeur) {
  e.z += "<dt>";
  ajouter_html(e.z, terme);
  e.z += "</dt><dd>";
  ajouter_valeur(e, valeur);
  e.z += "</dd>\n";
}

void ajouter_duree(t_ecriture& e, const char* terme, int32_t ms) {
  e.z += "<dt>";
  ajouter_html(e.z, terme);
  e.z += "</dt><dd>";
  if (ms < 0) {
    ajouter_html(e.z, textes::HTML_NON_ATTEINT);
  } else {
    ajouter_format(e, textes::HTML_SECONDES, ms / 1000.0);
  }
  e.z += "</dd>\n";
}

// A tally with its share of the tests, computed and written as the log's summary writes it.
void ajouter_compte_du_log(t_ecriture& e, const char* nom, int32_t n, int32_t nb_tests) {
  e.z.append("<td data-compte=\"").append(nom).append("\">");
  if (nb_tests == 0) {
    ajouter_format(e, textes::HTML_COMPTE_SANS_POURCENTAGE, n);
  } else {
    ajouter_format(e, textes::HTML_COMPTE_POURCENTAGE, n, part_des_tests(n, nb_tests));
  }
  e.z += "</td>";
}

void ecrire_resume(t_ecriture& e, const t_bilan_html& bilan, const t_resume_html& resume) {
  std::string& z = e.z;
  z += "<section id=\"resume\"><h2>";
  ajouter_html(z, textes::HTML_RESUME);
  z += "</h2>\n";
  if (resume.present) {
    z += "<table><tr><th>";
    ajouter_html(z, textes::HTML_NB_TESTS);
    z += "</th><th>";
    ajouter_html(z, textes::HTML_DONT_KO);
    z += "</th><th>";
    ajouter_html(z, textes::HTML_ET_OK);
    z += "</th></tr>\n<tr><td data-compte=\"tests\">";
    ajouter_entier(z, resume.nb_tests);
    z += "</td>";
    ajouter_compte_du_log(e, "ko", resume.nb_ko, resume.nb_tests);
    ajouter_compte_du_log(e, "ok", resume.nb_ok, resume.nb_tests);
    z += "</tr></table>\n";
  } else {
    z += "<p>";
    ajouter_html(z, textes::HTML_SANS_RESUME);
    z += "</p>\n";
  }
  // The bar: one rectangle per outcome, as wide as its share of the tests.
  z += "<svg class=\"barre\" viewBox=\"0 0 1000 20\" preserveAspectRatio=\"none\" role=\"img\" aria-label=\"";
  ajouter_html(z, textes::HTML_REPARTITION);
  z += "\">";
  if (bilan.nb_tests == 0) z += "<rect class=\"vide\" width=\"1000\" height=\"20\"/>";
  long long cumul = 0;
  for (issue_html issue : ORDRE_DES_COMPTES) {
    int32_t n = bilan.par_issue[rang(issue)];
    if (n == 0) continue;
    long long x = cumul * 1000 / bilan.nb_tests;
    cumul += n;
    long long largeur = cumul * 1000 / bilan.nb_tests - x;
    z.append("<rect class=\"").append(CLASSES[rang(issue)]).append("\" x=\"");
    ajouter_entier(z, x);
    z += "\" width=\"";
    ajouter_entier(z, largeur);
    z += "\" height=\"20\"><title>";
    ajouter_entier(z, n);
    z += ' ';
    ajouter_html(z, textes::HTML_ISSUES[rang(issue)][n > 1]);
    z += "</title></rect>";
  }
  z += "</svg>\n<ul class=\"legende\">";
  for (issue_html issue : ORDRE_DES_COMPTES) {
    int32_t n = bilan.par_issue[rang(issue)];
    z.append("<li class=\"").append(CLASSES[rang(issue)]).append("\"><span data-compte=\"");
    z.append(CLASSES[rang(issue)]).append("\">");
    ajouter_entier(z, n);
    z += "</span> ";
    ajouter_html(z, textes::HTML_ISSUES[rang(issue)][n > 1]);
    z += "</li>";
  }
  z += "</ul>\n<p class=\"note\">";
  ajouter_html(z, textes::HTML_NOTE_RESUME);
  z += "</p></section>\n";
}

// The head of a table of counts (themes, a campaign's scenarios): its section, its title, its
// first column's name, then the tests and each outcome, up to the first cell of its first row.
void ouvrir_tableau_comptes(std::string& z, const char* id, const char* titre, const char* premiere_colonne) {
  z.append("<section id=\"").append(id).append("\"><h2>");
  ajouter_html(z, titre);
  z += "</h2>\n<table><tr><th>";
  ajouter_html(z, premiere_colonne);
  z += "</th><th>";
  ajouter_html(z, textes::HTML_TESTS);
  for (issue_html issue : ORDRE_DES_COMPTES) {
    z += "</th><th>";
    ajouter_html(z, textes::HTML_FILTRES[rang(issue)]);
  }
  z += "</th></tr>\n";
}

// The end of a row of a table of counts: its tests, then its count of each outcome.
void fermer_ligne_comptes(std::string& z, const std::array<int32_t, NB_ISSUES_HTML>& par_issue) {
  z += "</td><td>";
  int32_t total = 0;
  for (int32_t n : par_issue) total += n;
  ajouter_entier(z, total);
  for (issue_html issue : ORDRE_DES_COMPTES) {
    z += "</td><td>";
    ajouter_entier(z, par_issue[rang(issue)]);
  }
  z += "</td></tr>\n";
}

void ecrire_bilan_themes(t_ecriture& e, const t_bilan_html& bilan) {
  std::string& z = e.z;
  ouvrir_tableau_comptes(z, "themes", textes::HTML_THEMES, textes::HTML_THEME);
  for (std::size_t i = 0; i < bilan.themes.size(); ++i) {
    const t_bilan_theme_html& theme = bilan.themes[i];
    z += "<tr><td><a href=\"#th";
    ajouter_entier(z, static_cast<long long>(i + 1));
    z += "\">";
    ajouter_valeur(e, theme.nom);
    z += "</a>";
    fermer_ligne_comptes(z, theme.par_issue);
  }
  z += "</table></section>\n";
}

void ecrire_plus_lents(t_ecriture& e, const t_bilan_html& bilan) {
  if (bilan.plus_lents.empty()) return;
  std::string& z = e.z;
  z += "<section id=\"lents\"><h2>";
  ajouter_html(z, textes::HTML_PLUS_LENTS);
  z += "</h2>\n<ol>";
  for (const t_lent_html& lent : bilan.plus_lents) {
    z += "<li><a href=\"#t";
    ajouter_entier(z, lent.numero);
    z += "\">";
    ajouter_valeur(e, lent.id);
    z += "</a> ";
    ajouter_valeur(e, lent.libelle);
    z += " : ";
    ajouter_format(e, textes::HTML_MS, lent.duree_ms);
    z += "</li>";
  }
  z += "</ol></section>\n";
}

// The title block of a run: its configuration, titles, scenario (unless its section is named
// after it), database, times.
void ecrire_lignes_entete(t_ecriture& e, const t_entete_html& entete, bool avec_scenario) {
  std::string& z = e.z;
  ajouter_ligne_entete(e, textes::HTML_CLIENT, entete.client);
  ajouter_ligne_entete(e, textes::HTML_APPLICATION, entete.application);
  if (!entete.titres.empty()) {
    z += "<dt>";
    ajouter_html(z, textes::HTML_TITRES);
    z += "</dt>";
    for (const std::string& titre : entete.titres) {
      z += "<dd>";
      ajouter_valeur(e, titre);
      z += "</dd>";
    }
    z += '\n';
  }
  if (avec_scenario) ajouter_ligne_entete(e, textes::HTML_SCENARIO, entete.scenario);
  ajouter_ligne_entete(e, textes::HTML_BDD, entete.utilisateur_service);
  ajouter_ligne_entete(e, textes::HTML_MOTEUR, entete.moteur);
  ajouter_ligne_entete(e, textes::HTML_DEBUT, entete.debut.empty() ? textes::HTML_NON_ATTEINT : entete.debut);
  ajouter_ligne_entete(e, textes::HTML_FIN, entete.fin.empty() ? textes::HTML_NON_ATTEINT : entete.fin);
  ajouter_duree(e, textes::HTML_CONNEXION, entete.duree_connexion_ms);
  ajouter_duree(e, textes::HTML_TRAITEMENT, entete.duree_traitement_ms);
}

// A campaign's scenarios: each linked to its section, with what became of it and its tests.
void ecrire_bilan_scenarios(t_ecriture& e, const t_bilan_html& bilan) {
  std::string& z = e.z;
  ouvrir_tableau_comptes(z, "scenarios", textes::HTML_SCENARIOS, textes::HTML_SCENARIO);
  for (std::size_t i = 0; i < bilan.scenarios.size(); ++i) {
    const t_bilan_scenario_html& scenario = bilan.scenarios[i];
    z += "<tr><td><a href=\"#sc";
    ajouter_entier(z, static_cast<long long>(i + 1));
    z += "\">";
    ajouter_valeur(e, scenario.nom);
    z += "</a>";
    if (!scenario.etat.empty()) {
      z += " <span class=\"etat-scenario\">";
      ajouter_valeur(e, scenario.etat);
      z += "</span>";
    }
    fermer_ligne_comptes(z, scenario.par_issue);
  }
  z += "</table></section>\n";
}

void ecrire_tete(t_ecriture& e, const t_bilan_html& bilan, const t_entete_html& entete, const t_resume_html& resume) {
  std::string& z = e.z;
  const char* classe = nullptr;
  const char* etat = mots_de_l_etat(bilan, classe);
  z += "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       // Nothing the page holds may reach the network: it is read offline, from a mail.
       "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
       "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n<title>";
  e.visible.clear();
  formater(e.ligne, textes::HTML_TITRE_PAGE, texte_visible(entete.scenario, e.visible), etat);
  ajouter_html(z, e.ligne);
  z.append("</title>\n<style>").append(STYLES);
  if (!bilan.scenarios.empty()) z.append(STYLES_CAMPAGNE);
  z.append("</style>\n</head>\n<body>\n");

  z.append("<header id=\"banniere\" class=\"banniere ").append(classe).append("\"><p class=\"etat\">");
  ajouter_html(z, etat);
  z += "</p>";
  if (bilan.nb_tests > 0) {
    z += "<p class=\"detail\">";
    ajouter_comptes(e, bilan.par_issue);
    z += "</p>";
  }
  if (bilan.premier_echec > 0) {
    z += "<p><a id=\"premier-echec\" href=\"#t";
    ajouter_entier(z, bilan.premier_echec);
    z += "\">";
    ajouter_html(z, textes::HTML_PREMIER_ECHEC);
    ajouter_valeur(e, bilan.id_premier_echec);
    if (!bilan.libelle_premier_echec.empty()) {
      z += " - ";
      ajouter_valeur(e, bilan.libelle_premier_echec);
    }
    z += "</a></p>";
  }
  z += "</header>\n<main>\n<section id=\"entete\"><h1>";
  ajouter_valeur(e, entete.titre_global);
  z += "</h1>\n<dl>\n";
  if (bilan.scenarios.empty()) {
    ecrire_lignes_entete(e, entete, true);
  } else {
    // A campaign's: its own times; each scenario's title block is in its section.
    ajouter_ligne_entete(e, textes::HTML_DEBUT, entete.debut.empty() ? textes::HTML_NON_ATTEINT : entete.debut);
    ajouter_ligne_entete(e, textes::HTML_FIN, entete.fin.empty() ? textes::HTML_NON_ATTEINT : entete.fin);
    ajouter_duree(e, textes::HTML_TRAITEMENT, entete.duree_traitement_ms);
  }
  z += "</dl></section>\n";

  ecrire_resume(e, bilan, resume);
  if (bilan.scenarios.empty()) {
    ecrire_bilan_themes(e, bilan);
  } else {
    ecrire_bilan_scenarios(e, bilan);
  }
  ecrire_plus_lents(e, bilan);

  z += "<section id=\"liste\"><h2>";
  ajouter_html(z, textes::HTML_TESTS);
  z += "</h2>\n<div id=\"filtres\"><button type=\"button\" data-filtre=\"tous\" aria-pressed=\"true\">";
  ajouter_html(z, textes::HTML_FILTRE_TOUS);
  z += " (";
  ajouter_entier(z, bilan.nb_tests);
  z += ")</button>";
  for (issue_html issue : ORDRE_DES_COMPTES) {
    z.append("<button type=\"button\" data-filtre=\"").append(CLASSES[rang(issue)]).append("\" aria-pressed=\"false\">");
    ajouter_html(z, textes::HTML_FILTRES[rang(issue)]);
    z += " (";
    ajouter_entier(z, bilan.par_issue[rang(issue)]);
    z += ")</button>";
  }
  z += "<input type=\"search\" id=\"recherche\" placeholder=\"";
  ajouter_html(z, textes::HTML_RECHERCHE);
  z += "\" aria-label=\"";
  ajouter_html(z, textes::HTML_RECHERCHE);
  z += "\"></div>\n<p id=\"aucun\" hidden>";
  ajouter_html(z, textes::HTML_AUCUNE_CORRESPONDANCE);
  z += "</p>\n<div id=\"tests\" data-filtre=\"tous\">\n<div class=\"colonnes\" aria-hidden=\"true\">";
  for (const char* colonne : textes::HTML_COLONNES) {
    z += "<span>";
    ajouter_html(z, colonne);
    z += "</span>";
  }
  z += "</div>\n";
}

void ecrire_pied(std::string& z) {
  z.append("</div></section>\n</main>\n<script>").append(SCRIPT).append("</script>\n</body>\n</html>\n");
}

// Hands `z` to `fichier` and empties it; false when the file took less.
bool envoyer(std::string& z, std::FILE* fichier) {
  bool reussi = z.empty() || std::fwrite(z.data(), 1, z.size(), fichier) == z.size();
  z.clear();
  return reussi;
}

void envoyer_si_plein(t_page_en_cours& page) {
  if (page.zone.size() < LOT_HTML) return;
  if (!envoyer(page.zone, page.corps)) page.en_echec = true;
}

void fermer_theme_en_cours(t_page_en_cours& page) {
  if (!page.theme_ouvert) return;
  t_ecriture e{page.zone, {}, {}};
  fermer_theme(e, page.lot, page.bilan.themes.back());
  page.theme_ouvert = false;
}

void fermer_scenario_en_cours(t_page_en_cours& page) {
  fermer_theme_en_cours(page);
  if (!page.scenario_ouvert) return;
  page.zone += "</section>\n";
  page.scenario_ouvert = false;
}

}  // namespace

issue_html issue_du_test(const t_test_html& test) {
  bool ko = false, non_effectue = false, ok = false, non_juge = false;
  for (const t_etape_html& etape : test.etapes) {
    if (etape.genre == genre_etape_html::ECHEC_INSTRUCTION) {
      non_juge = true;
      continue;
    }
    switch (etape.obtenu) {
      case verdict_html::OK: ok = true; non_juge = false; break;
      case verdict_html::KO: ko = true; non_juge = false; break;
      case verdict_html::NON_EFFECTUE: non_effectue = true; break;  // compares nothing, judges nothing
    }
  }
  if (ko) return issue_html::KO;
  if (non_effectue) return issue_html::NON_EFFECTUE;
  if (non_juge) return issue_html::ERREUR;
  if (ok) return issue_html::REUSSI;
  return issue_html::SAUTE;
}

void commencer_theme_html(t_page_en_cours& page, std::string_view nom) {
  fermer_theme_en_cours(page);
  page.bilan.themes.push_back(t_bilan_theme_html{std::string(nom), {}});
  t_ecriture e{page.zone, {}, {}};
  ouvrir_theme(e, page.bilan.themes.size(), nom);
  page.theme_ouvert = true;
  envoyer_si_plein(page);
}

void ajouter_test_html(t_page_en_cours& page, const t_test_html& test) {
  if (!page.theme_ouvert) commencer_theme_html(page, "");
  issue_html issue = issue_du_test(test);
  compter_test(page.bilan, test, issue);
  t_ecriture e{page.zone, {}, {}};
  ecrire_ligne(e, page.lot, page.bilan.nb_tests, test, issue);
  envoyer_si_plein(page);
}

void commencer_scenario_html(t_page_en_cours& page, const t_entete_html& entete, const t_resume_html& resume,
                             std::string_view etat) {
  fermer_scenario_en_cours(page);
  page.bilan.scenarios.push_back(t_bilan_scenario_html{entete.scenario, std::string(etat), {}});
  t_ecriture e{page.zone, {}, {}};
  std::string& z = page.zone;
  z += "<section class=\"scenario\" id=\"sc";
  ajouter_entier(z, static_cast<long long>(page.bilan.scenarios.size()));
  z += "\"><h2>";
  ajouter_valeur(e, entete.scenario);
  z += "</h2>\n";
  if (!etat.empty()) {
    z += "<p class=\"etat-scenario\">";
    ajouter_valeur(e, page.bilan.scenarios.back().etat);
    z += "</p>\n";
  }
  if (!entete.debut.empty() || !entete.utilisateur_service.empty()) {
    z += "<dl>\n";
    ecrire_lignes_entete(e, entete, false);
    z += "</dl>\n";
  }
  // Its summary as its log writes it.
  z += "<p class=\"comptes\">";
  if (!resume.present) {
    ajouter_html(z, textes::HTML_SANS_RESUME);
  } else if (resume.nb_tests == 0) {
    ajouter_format(e, textes::RESUME_SANS_TEST, resume.nb_tests, resume.nb_ko, resume.nb_ok);
  } else {
    ajouter_format(e, textes::RESUME, resume.nb_tests, resume.nb_ko, part_des_tests(resume.nb_ko, resume.nb_tests),
                   resume.nb_ok, part_des_tests(resume.nb_ok, resume.nb_tests));
  }
  z += "</p>\n";
  page.scenario_ouvert = true;
  envoyer_si_plein(page);
}

bool copier_corps(t_page_en_cours& page, std::FILE* sortie) {
  if (std::fseek(page.corps, 0, SEEK_SET) != 0) return false;
  std::string bloc(LOT_HTML, '\0');
  for (;;) {
    std::size_t lu = std::fread(bloc.data(), 1, bloc.size(), page.corps);
    if (lu > 0 && std::fwrite(bloc.data(), 1, lu, sortie) != lu) return false;
    if (lu < bloc.size()) return !std::ferror(page.corps);
  }
}

bool terminer_page_html(t_page_en_cours& page, const t_entete_html& entete, const t_resume_html& resume,
                        std::FILE* sortie) {
  fermer_scenario_en_cours(page);
  bool reussi = envoyer(page.zone, page.corps) && !page.en_echec && std::fflush(page.corps) == 0;
  std::string z;
  t_ecriture e{z, {}, {}};
  ecrire_tete(e, page.bilan, entete, resume);
  reussi = envoyer(z, sortie) && reussi;
  // The rows, copied from their file by lots.
  reussi = reussi && copier_corps(page, sortie);
  ecrire_pied(z);
  reussi = envoyer(z, sortie) && reussi;
  return std::fflush(sortie) == 0 && reussi;
}

namespace {

// The page of a whole model: the counts first, then the page in one pass, by lots, to
// `fichier` or, when it is null, into `texte`.
bool ecrire_modele(const t_page_html& modele, std::FILE* fichier, std::string& texte) {
  t_bilan_html bilan;
  for (const t_theme_html& theme : modele.themes) {
    bilan.themes.push_back(t_bilan_theme_html{theme.nom, {}});
    for (const t_test_html& test : theme.tests) compter_test(bilan, test, issue_du_test(test));
  }
  std::string tampon;
  std::string& z = fichier != nullptr ? tampon : texte;
  bool reussi = true;
  auto envoyer_tampon = [&](bool toujours) {
    if (fichier != nullptr && (toujours || z.size() >= LOT_HTML)) reussi = envoyer(z, fichier) && reussi;
  };
  t_ecriture e{z, {}, {}};
  ecrire_tete(e, bilan, modele.entete, modele.resume);
  int32_t numero = 0;
  t_lot_html lot;
  for (std::size_t i = 0; i < modele.themes.size(); ++i) {
    const t_theme_html& theme = modele.themes[i];
    ouvrir_theme(e, i + 1, theme.nom);
    for (const t_test_html& test : theme.tests) {
      ecrire_ligne(e, lot, ++numero, test, issue_du_test(test));
      envoyer_tampon(false);
    }
    fermer_theme(e, lot, bilan.themes[i]);
  }
  ecrire_pied(z);
  envoyer_tampon(true);
  return fichier == nullptr || (std::fflush(fichier) == 0 && reussi);
}

}  // namespace

bool ecrire_page_html(const t_page_html& modele, std::FILE* sortie) {
  std::string inutile;
  return ecrire_modele(modele, sortie, inutile);
}

std::string page_html(const t_page_html& modele) {
  std::string texte;
  ecrire_modele(modele, nullptr, texte);
  return texte;
}
