'use strict';
// The live results page. Everything is written with textContent: a name is
// always shown as typed, never read as markup.
(function () {
  const wahl = { wertung: 0, gruppe: '', ansicht: '' };
  try {
    Object.assign(wahl, JSON.parse(window.localStorage.getItem('pistoraLive') || '{}'));
  } catch (e) { /* no stored choice */ }
  let daten = null;
  let starter = new Map();

  function $(id) { return document.getElementById(id); }
  function el(tag, klasse, text) {
    const e = document.createElement(tag);
    if (klasse) e.className = klasse;
    if (text !== undefined && text !== null) e.textContent = String(text);
    return e;
  }
  function merken() {
    try { window.localStorage.setItem('pistoraLive', JSON.stringify(wahl)); } catch (e) { /* private mode */ }
  }
  function nameZelle(s) {
    const n = el('span', 'name', s ? s.name : '');
    if (s) {
      n.appendChild(el('span', 'rueckstand', [s.verein, s.klasse].filter(Boolean).join(' · ')));
    }
    return n;
  }
  function zeitZelle(haupt, neben) {
    const z = el('span', 'zeit', haupt);
    if (neben) z.appendChild(el('span', 'rueckstand', neben));
    return z;
  }

  function strecke() {
    const ziel = $('aufDerStrecke');
    const s = daten.aufDerStrecke === null ? null : starter.get(daten.aufDerStrecke);
    if (!s) {
      ziel.replaceChildren(el('p', 'leer', 'Noch niemand gestartet'));
      return;
    }
    const zeile = el('p');
    zeile.append(el('span', 'nr', s.nr), ' ', el('span', null, s.name));
    ziel.replaceChildren(zeile, el('p', 'klein', [s.verein, s.klasse].filter(Boolean).join(' · ')));
  }

  function zuletzt() {
    const liste = $('zuletzt');
    const zeilen = daten.zuletztImZiel.map(function (z) {
      const s = starter.get(z.nr);
      const li = el('li');
      const disq = z.zeit === 'disq.' || z.zeit === 'n.a.S.' || z.zeit === 'n.i.Z.';
      li.append(el('span', 'rang', z.rang > 0 ? z.rang + '.' : ''), el('span', 'nr', z.nr), nameZelle(s));
      const zeit = zeitZelle(disq ? z.zeit : (z.ergebnis || z.zeit), z.rang > 0 ? (z.rueckstand || 'Bestzeit') : '');
      if (disq) zeit.classList.add('disq');
      li.append(zeit);
      return li;
    });
    if (zeilen.length === 0) zeilen.push(el('li', 'leer', 'Noch keine Zeit'));
    liste.replaceChildren.apply(liste, zeilen);
  }

  function auswahlFuellen(select, werte, gewaehlt) {
    const optionen = werte.map(function (w) {
      const o = el('option', null, w.text);
      o.value = String(w.wert);
      return o;
    });
    select.replaceChildren.apply(select, optionen);
    if (werte.some(function (w) { return String(w.wert) === String(gewaehlt); })) select.value = String(gewaehlt);
    return select.value;
  }

  function ranglisten() {
    const wertungen = daten.wertungen;
    const wertungWert = auswahlFuellen($('wertung'), wertungen.map(function (w) {
      return { wert: w.bit, text: w.name };
    }), wahl.wertung);
    const wertung = wertungen.find(function (w) { return String(w.bit) === wertungWert; }) || wertungen[0];
    const gruppenWahl = [{ wert: '', text: 'Alle' }].concat(wertung ? wertung.gruppen.filter(function (g) {
      return g.klasse !== '';
    }).map(function (g) { return { wert: g.klasse, text: g.klasse }; }) : []);
    const gruppe = auswahlFuellen($('gruppe'), gruppenWahl, wahl.gruppe);
    $('gruppe').disabled = gruppenWahl.length <= 1;
    const ansicht = wahl.ansicht || (daten.lauf === 2 ? 'gesamt' : 'lauf1');
    document.querySelectorAll('.knoepfe button').forEach(function (b) {
      b.setAttribute('aria-pressed', b.dataset.ansicht === ansicht ? 'true' : 'false');
    });

    const bloecke = [];
    (wertung ? wertung.gruppen : []).forEach(function (g) {
      if (gruppe !== '' && g.klasse !== gruppe) return;
      const titel = g.klasse !== '' ? g.klasse : wertung.name;
      bloecke.push(el('h3', null, titel));
      const r = g[ansicht];
      const ol = el('ol');
      r.rangliste.forEach(function (z) {
        const s = starter.get(z.nr);
        const li = el('li');
        let neben = z.rueckstand;
        if (ansicht === 'gesamt' && s) neben = [s.lauf1, s.lauf2].filter(Boolean).join(' / ') + (z.rueckstand ? '  ' + z.rueckstand : '');
        li.append(el('span', 'rang', z.rang + '.'), el('span', 'nr', z.nr), nameZelle(s), zeitZelle(z.zeit, neben));
        ol.append(li);
      });
      r.disq.forEach(function (nr) {
        const li = el('li');
        const zeit = zeitZelle('disq.');
        zeit.classList.add('disq');
        li.append(el('span', 'rang', ''), el('span', 'nr', nr), nameZelle(starter.get(nr)), zeit);
        ol.append(li);
      });
      // Who did not start or did not finish: "n.a.S." or "n.i.Z.", in the total with the run.
      (r.ausfall || []).forEach(function (a) {
        const li = el('li');
        const zeit = zeitZelle(a.text, ansicht === 'gesamt' ? a.lauf + '. Lauf' : '');
        zeit.classList.add('disq');
        li.append(el('span', 'rang', ''), el('span', 'nr', a.nr), nameZelle(starter.get(a.nr)), zeit);
        ol.append(li);
      });
      if (!ol.firstChild) ol.append(el('li', 'leer', 'Noch keine Ergebnisse'));
      bloecke.push(ol);
    });
    const ziel = $('ranglisten');
    ziel.replaceChildren.apply(ziel, bloecke);
  }

  function zeigen(neu) {
    daten = neu;
    starter = new Map(neu.starter.map(function (s) { return [s.nr, s]; }));
    const w = neu.wettkampf;
    $('wettkampf').textContent = w.name || 'Live-Ergebnisse';
    document.title = (w.name ? w.name + ' – ' : '') + 'Live-Ergebnisse';
    $('untertitel').textContent = [w.wettbewerb, w.ort, neu.lauf + '. Lauf', neu.modusText].filter(Boolean).join(' · ');
    strecke();
    zuletzt();
    ranglisten();
  }

  function status(verbunden) {
    const s = $('status');
    s.className = verbunden ? 'verbunden' : 'getrennt';
    s.textContent = verbunden
      ? 'Live · Stand ' + new Date().toLocaleTimeString('de-DE')
      : 'Verbindung unterbrochen – neuer Versuch …';
  }

  function empfangen(text) {
    try {
      zeigen(JSON.parse(text));
      status(true);
    } catch (e) { /* a broken message is skipped; the next one repairs the page */ }
  }

  function abfragen() {
    fetch('daten.json', { cache: 'no-store' }).then(function (r) { return r.text(); })
      .then(empfangen, function () { status(false); });
  }

  function verbinden() {
    if (!window.EventSource) {
      abfragen();
      window.setInterval(abfragen, 2000);
      return;
    }
    const quelle = new EventSource('ereignisse');
    quelle.addEventListener('daten', function (ereignis) { empfangen(ereignis.data); });
    quelle.addEventListener('error', function () { status(false); });
  }

  document.addEventListener('DOMContentLoaded', function () {
    $('wertung').addEventListener('change', function (e) {
      wahl.wertung = e.target.value; wahl.gruppe = ''; merken(); if (daten) ranglisten();
    });
    $('gruppe').addEventListener('change', function (e) { wahl.gruppe = e.target.value; merken(); if (daten) ranglisten(); });
    document.querySelectorAll('.knoepfe button').forEach(function (b) {
      b.addEventListener('click', function () { wahl.ansicht = b.dataset.ansicht; merken(); if (daten) ranglisten(); });
    });
    verbinden();
  });
})();
