'use strict';
// Opens one page of the HTML report in headless Chromium and checks what a reader sees there:
// the banner and its colour, the counts, the KO filter, the search, a row's details, the link
// to the first failure; and that the page raised no script error and made no network request.
// Chromium is driven over the DevTools protocol on a pipe (--remote-debugging-pipe), so Node's
// standard library is all it takes.
//
// Usage: node navigateur.js CHROMIUM PAGE.html EXPECTED.json SCREENSHOT.png
// EXPECTED.json (written by pages_html beside the page): etat (the banner's class), banniere
// (texts the banner shows), comptes (tests per outcome: r passed, k KO, e error, n NON EFFECTUE,
// s skipped), resume (the log's summary cells, or null), premier_echec (the row the banner
// links to, or null), recherche {texte, lignes}, ouvrir (a row to click open) and details (a text
// its details show), lents (rows of
// the slowest tests), textes (element id: texts it must show).
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');

const [chromium, fichierPage, fichierAttendu, fichierCapture] = process.argv.slice(2);
const attendu = JSON.parse(fs.readFileSync(fichierAttendu, 'utf8'));
const adresse = pathToFileURL(path.resolve(fichierPage)).href;
const COULEURS = { 'etat-succes': 'rgb(46, 125, 50)', 'etat-echec': 'rgb(198, 40, 40)', 'etat-vide': 'rgb(117, 117, 117)' };

// A profile of its own, and none of the background traffic a first start makes. As root (CI)
// Chromium starts only without its sandbox.
const profil = fs.mkdtempSync(path.join(os.tmpdir(), 'varnok-chromium-'));
const options = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--no-default-browser-check',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-extensions',
  '--remote-debugging-pipe', '--user-data-dir=' + profil, 'about:blank'];
if (process.getuid && process.getuid() === 0) options.push('--no-sandbox');
const navigateur = spawn(chromium, options, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let sortieErreur = '';
navigateur.stderr.on('data', (morceau) => { sortieErreur = (sortieErreur + morceau).slice(-4000); });

// --- The protocol: JSON messages, each ended by a zero byte.
let prochain = 1;
const enAttente = new Map();
const ecouteurs = [];
let recu = [];
navigateur.stdio[4].on('data', (morceau) => {
  let debut = 0, fin;
  while ((fin = morceau.indexOf(0, debut)) >= 0) {
    recu.push(morceau.subarray(debut, fin));
    recevoir(JSON.parse(Buffer.concat(recu).toString('utf8')));
    recu = [];
    debut = fin + 1;
  }
  if (debut < morceau.length) recu.push(morceau.subarray(debut));
});
function recevoir(message) {
  if (message.id === undefined) {
    for (const ecouteur of ecouteurs) ecouteur(message);
    return;
  }
  const appel = enAttente.get(message.id);
  enAttente.delete(message.id);
  if (message.error) appel.rejeter(new Error(appel.methode + ' : ' + message.error.message));
  else appel.resoudre(message.result);
}
function envoyer(methode, params = {}, session = undefined) {
  const id = prochain++;
  navigateur.stdio[3].write(JSON.stringify({ id, method: methode, params, sessionId: session }) + '\0');
  return new Promise((resoudre, rejeter) => enAttente.set(id, { resoudre, rejeter, methode }));
}
function evenement(methode) {
  return new Promise((resoudre) => {
    const ecouteur = (message) => {
      if (message.method !== methode) return;
      ecouteurs.splice(ecouteurs.indexOf(ecouteur), 1);
      resoudre(message.params);
    };
    ecouteurs.push(ecouteur);
  });
}
const pause = (ms) => new Promise((resoudre) => setTimeout(resoudre, ms));

// --- What the page must not do.
const erreurs = [];
const requetes = [];
ecouteurs.push((message) => {
  const p = message.params;
  switch (message.method) {
    case 'Runtime.exceptionThrown':
      erreurs.push('exception : ' + ((p.exceptionDetails.exception || {}).description || p.exceptionDetails.text));
      break;
    case 'Runtime.consoleAPICalled':
      if (p.type === 'error' || p.type === 'assert') erreurs.push('console : ' + p.args.map((a) => a.value).join(' '));
      break;
    case 'Log.entryAdded':
      if (p.entry.level === 'error') erreurs.push('journal : ' + p.entry.text);
      break;
    case 'Network.requestWillBeSent':
      if (p.request.url !== adresse) requetes.push(p.request.url);
      break;
  }
});

async function principal() {
  const echecs = [];
  const verifier = (condition, texte) => { if (!condition) echecs.push(texte); };

  const { targetInfos } = await envoyer('Target.getTargets');
  let cible = targetInfos.find((t) => t.type === 'page');
  const idCible = cible ? cible.targetId : (await envoyer('Target.createTarget', { url: 'about:blank' })).targetId;
  const { sessionId } = await envoyer('Target.attachToTarget', { targetId: idCible, flatten: true });
  const commande = (methode, params) => envoyer(methode, params, sessionId);
  for (const domaine of ['Page', 'Runtime', 'Network', 'Log']) await commande(domaine + '.enable');
  await commande('Emulation.setDeviceMetricsOverride', { width: 1280, height: 900, deviceScaleFactor: 1, mobile: false });

  const evaluer = async (expression) => {
    const r = await commande('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('evaluation de ' + expression + ' : ' + r.exceptionDetails.text);
    return r.result.value;
  };
  // Polls `expression` until it gives true: a check that waits on the page's own timers.
  const attendre = async (expression, delai = 5000) => {
    for (const fin = Date.now() + delai; Date.now() < fin; await pause(50)) if (await evaluer(expression)) return true;
    return false;
  };
  // A click of the mouse at the middle of the element, brought into view first. The point is
  // taken once the page has laid itself out again (two frames after the scroll) and only when
  // the element is what lies under it: on a long page that a filter has just changed, the rows
  // still settle for a moment, and a click taken too early would land on another element.
  const cliquer = async (selecteur) => {
    let point = null;
    for (let essai = 0; essai < 20; ++essai) {
      point = await evaluer(`new Promise((fini) => { const e = document.querySelector(${JSON.stringify(selecteur)});
        if (!e) { fini(null); return; }
        e.scrollIntoView({ block: 'center' });
        requestAnimationFrame(() => requestAnimationFrame(() => {
          const r = e.getBoundingClientRect(), x = r.left + r.width / 2, y = r.top + r.height / 2;
          const dessous = document.elementFromPoint(x, y);
          fini({ x, y, juste: !!dessous && (dessous === e || e.contains(dessous)) });
        }));
      })`);
      if (!point || point.juste) break;
      await pause(50);
    }
    if (!point) throw new Error('element absent : ' + selecteur);
    await commande('Input.dispatchMouseEvent', { type: 'mouseMoved', x: point.x, y: point.y });
    for (const type of ['mousePressed', 'mouseReleased']) {
      await commande('Input.dispatchMouseEvent', { type, x: point.x, y: point.y, button: 'left', clickCount: 1 });
    }
  };
  // The rows a reader sees now (hidden by neither a filter nor the search), and how many rows
  // the lots not rendered yet stand for: the rows of the ones shown, of all of them.
  const visibles = `Array.from(document.querySelectorAll('#tests details.t')).filter((e) => e.checkVisibility())`;
  const enAttente = (seulementVisibles) => `Array.from(document.querySelectorAll('#tests div.lot:not(.rendu)'))
    .filter((e) => ${!seulementVisibles} || e.checkVisibility())
    .reduce((n, e) => n + +e.querySelector('.note-lot').getAttribute('data-n'), 0)`;
  // Brings the row `id`, near the end of the page, into it as a reader does: pressing End until
  // the lot that holds it is rendered (the page grows or shrinks as its lots render).
  const atteindre = async (id) => {
    const existe = `!!document.getElementById(${JSON.stringify(id)})`;
    await cliquer('#liste > h2');  // out of the search field, where End would move the caret
    for (let essai = 0; essai < 50 && !(await evaluer(existe)); ++essai) {
      await commande('Input.dispatchKeyEvent', { type: 'keyDown', key: 'End', code: 'End', windowsVirtualKeyCode: 35 });
      await commande('Input.dispatchKeyEvent', { type: 'keyUp', key: 'End', code: 'End', windowsVirtualKeyCode: 35 });
      await pause(50);
    }
    return evaluer(existe);
  };

  const debut = Date.now();
  const chargee = evenement('Page.loadEventFired');
  await commande('Page.navigate', { url: adresse });
  await chargee;
  console.log(`page chargee en ${Date.now() - debut} ms (${fs.statSync(fichierPage).size} octets)`);
  // The whole page when it is not too long, else what the window shows of it.
  const { cssContentSize: taille } = await commande('Page.getLayoutMetrics');
  const entiere = taille.height <= 8000;
  // Rows out of the window are not painted (content-visibility): a picture of the whole page
  // paints them all for the time it is taken.
  const tousPeints = (valeur) => evaluer(`document.querySelectorAll('details.t').forEach((d) => { d.style.contentVisibility = '${valeur}'; }), true`);
  if (entiere) await tousPeints('visible');
  const capture = await commande('Page.captureScreenshot', entiere
    ? { format: 'png', captureBeyondViewport: true, clip: { x: 0, y: 0, width: 1280, height: taille.height, scale: 1 } }
    : { format: 'png' });
  fs.writeFileSync(fichierCapture, Buffer.from(capture.data, 'base64'));
  if (entiere) await tousPeints('');

  // The banner: its state, its colour, its words.
  const banniere = await evaluer(`(() => { const b = document.getElementById('banniere');
    return { classe: b.className, texte: b.innerText, fond: getComputedStyle(b).backgroundColor }; })()`);
  verifier(banniere.classe.split(' ').includes(attendu.etat), `banniere ${banniere.classe}, attendu ${attendu.etat}`);
  verifier(banniere.fond === COULEURS[attendu.etat], `couleur de la banniere ${banniere.fond}`);
  for (const texte of attendu.banniere) verifier(banniere.texte.includes(texte), `banniere sans "${texte}" : ${banniere.texte}`);

  // The counts: the legend, the filters, the rows, the log's summary, the slowest tests.
  const total = Object.values(attendu.comptes).reduce((a, b) => a + b, 0);
  const montres = await evaluer(`(() => {
    const texte = (s) => { const e = document.querySelector(s); return e ? e.innerText.trim() : null; };
    const r = { lignes: document.querySelectorAll('#tests details.t').length + ${enAttente(false)}, lents: document.querySelectorAll('#lents li').length,
                legende: {}, filtres: {}, resume: {} };
    for (const c of ['r', 'k', 'e', 'n', 's']) {
      r.legende[c] = texte('.legende [data-compte="' + c + '"]');
      r.filtres[c] = texte('#filtres [data-filtre="' + c + '"]');
    }
    r.filtres.tous = texte('#filtres [data-filtre="tous"]');
    for (const c of ['tests', 'ko', 'ok']) r.resume[c] = texte('#resume [data-compte="' + c + '"]');
    return r; })()`);
  verifier(montres.lignes === total, `${montres.lignes} lignes de test, attendu ${total}`);
  verifier(montres.lents === attendu.lents, `${montres.lents} tests les plus lents, attendu ${attendu.lents}`);
  for (const [c, n] of Object.entries(attendu.comptes)) {
    verifier(montres.legende[c] === String(n), `legende ${c} : ${montres.legende[c]}, attendu ${n}`);
    verifier(montres.filtres[c] && montres.filtres[c].endsWith(`(${n})`), `filtre ${c} : ${montres.filtres[c]}`);
  }
  verifier(montres.filtres.tous && montres.filtres.tous.endsWith(`(${total})`), `filtre tous : ${montres.filtres.tous}`);
  for (const c of ['tests', 'ko', 'ok']) {
    const voulu = attendu.resume ? attendu.resume[c] : null;
    verifier(montres.resume[c] === voulu, `resume ${c} : ${montres.resume[c]}, attendu ${voulu}`);
  }
  for (const [id, textes] of Object.entries(attendu.textes || {})) {
    const montre = await evaluer(`document.getElementById(${JSON.stringify(id)}).textContent`);
    for (const texte of textes) verifier(montre.includes(texte), `${id} ne montre pas "${texte}" : ${montre}`);
  }

  // The KO filter leaves the KO rows alone; "Tous" brings every row back.
  await cliquer('#filtres [data-filtre="k"]');
  const ko = await evaluer(`(() => { const v = ${visibles}; return { n: v.length, ko: v.every((e) => e.classList.contains('k')),
    aucun: document.getElementById('aucun').checkVisibility() }; })()`);
  verifier(ko.n === attendu.comptes.k && ko.ko, `filtre KO : ${ko.n} lignes visibles (toutes KO : ${ko.ko}), attendu ${attendu.comptes.k}`);
  verifier(ko.aucun === (attendu.comptes.k === 0), `filtre KO : message "aucun test" ${ko.aucun ? 'montre' : 'cache'}`);
  await cliquer('#filtres [data-filtre="tous"]');
  const tous = await evaluer(`${visibles}.length + ${enAttente(true)}`);
  verifier(tous === total, `filtre tous : ${tous} lignes visibles, attendu ${total}`);

  // The search, typed as a reader types it, after its pause.
  await cliquer('#recherche');
  await commande('Input.insertText', { text: attendu.recherche.texte });
  const cherche = JSON.stringify(attendu.recherche.texte.toLowerCase());
  const trouve = await attendre(`${visibles}.length === ${attendu.recherche.lignes} && ${enAttente(true)} === 0`);
  const lignes = await evaluer(`${visibles}.map((e) => e.querySelector('summary').innerText.toLowerCase())`);
  verifier(trouve, `recherche "${attendu.recherche.texte}" : ${lignes.length} lignes, attendu ${attendu.recherche.lignes}`);
  verifier(lignes.every((l) => l.includes(JSON.parse(cherche))), `recherche : une ligne sans le texte cherche`);
  await evaluer(`(() => { const r = document.getElementById('recherche'); r.value = ''; r.dispatchEvent(new Event('input')); })()`);
  verifier(await attendre(`${visibles}.length + ${enAttente(true)} === ${total}`), 'recherche effacee : les lignes ne reviennent pas');

  // A row opens to its details at a click on it (a failure's, open already, closes, then opens again).
  const ouvert = `document.getElementById(${JSON.stringify(attendu.ouvrir)}).open`;
  if (!(await atteindre(attendu.ouvrir))) {
    verifier(false, `${attendu.ouvrir} jamais rendu en descendant la page`);
  } else {
    const avant = await evaluer(ouvert);
    await cliquer(`#${attendu.ouvrir} > summary`);
    verifier((await evaluer(ouvert)) === !avant, `clic sur ${attendu.ouvrir} : details inchanges`);
    if (avant) await cliquer(`#${attendu.ouvrir} > summary`);
    const details = await evaluer(`(() => { const d = document.querySelector('#${attendu.ouvrir} > div');
      return { ouvert: ${ouvert}, hauteur: d.getBoundingClientRect().height, texte: d.innerText }; })()`);
    verifier(details.ouvert && details.hauteur > 0 && details.texte.includes(attendu.details),
             `details de ${attendu.ouvrir} : ${JSON.stringify(details)}`);
  }

  // The banner's link reaches the first failure in one click, even from a filter that hides it.
  const lien = await evaluer(`!!document.getElementById('premier-echec')`);
  verifier(lien === (attendu.premier_echec !== null), `lien vers le premier echec ${lien ? 'present' : 'absent'}`);
  if (attendu.premier_echec) {
    await cliquer('#filtres [data-filtre="r"]');
    await cliquer('#premier-echec');
    const id = JSON.stringify(attendu.premier_echec);
    const atteint = await attendre(`(() => { const e = document.getElementById(${id}); const r = e.getBoundingClientRect();
      return location.hash === '#' + ${id} && e.open && e.checkVisibility() && r.bottom > 0 && r.top < innerHeight; })()`);
    verifier(atteint, `premier echec ${attendu.premier_echec} : non atteint en un clic`);
  }
  // The last of the slowest tests, from its link (a row that may wait in a lot).
  if (attendu.lents > 0) {
    await cliquer('#filtres [data-filtre="k"]');
    const id = await evaluer(`document.querySelector('#lents li:last-child a').getAttribute('href').slice(1)`);
    await cliquer('#lents li:last-child a');
    const atteint = await attendre(`(() => { const e = document.getElementById('${id}'); if (!e) return false;
      const r = e.getBoundingClientRect(); return e.open && e.checkVisibility() && r.bottom > 0 && r.top < innerHeight; })()`);
    verifier(atteint, `lent ${id} : non atteint depuis son lien`);
  }

  await pause(100);
  verifier(erreurs.length === 0, `erreurs de script : ${erreurs.join(' | ')}`);
  verifier(requetes.length === 0, `requetes reseau : ${requetes.join(' ')}`);
  return echecs;
}

// The browser is asked to close, which stops its child processes too (killed after 5 s), and
// its profile goes once it has stopped writing into it.
function finir(code) {
  navigateur.removeAllListeners('exit');
  const tuer = setTimeout(() => navigateur.kill('SIGKILL'), 5000);
  navigateur.on('exit', () => {
    clearTimeout(tuer);
    fs.rmSync(profil, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    process.exit(code);
  });
  if (navigateur.exitCode !== null || navigateur.signalCode !== null) navigateur.emit('exit');
  else envoyer('Browser.close').catch(() => navigateur.kill('SIGKILL'));
}
setTimeout(() => {
  console.error('chromium ne repond pas\n' + sortieErreur);
  finir(1);
}, 180000).unref();
navigateur.on('exit', (code) => {
  console.error(`chromium s'est arrete (${code})\n${sortieErreur}`);
  fs.rmSync(profil, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  process.exit(1);
});
principal().then((echecs) => {
  for (const echec of echecs) console.error('ECHEC : ' + echec);
  if (echecs.length === 0) console.log(`${path.basename(fichierPage)} : toutes les verifications passent`);
  finir(echecs.length === 0 ? 0 : 1);
}, (erreur) => {
  console.error(erreur.stack);
  finir(1);
});
