<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
</context>
<context>
    <name>vandrel::AboutBox</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>AboutVandrel</source>
        <translation>Über Vandrel</translation>
    </message>
    <message>
        <source>Vandrel</source>
        <translation>Vandrel</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL version 3 or later; no warranty.</source>
        <translation>Freie Software unter der GNU GPL, Version 3 oder neuer; ohne jede Gewährleistung.</translation>
    </message>
    <message>
        <source>Software to model changes in Pb isotope composition for U-Th-Pb systems. Single or mixed starting compositions may be changed at a subsequent time by increasing or decreasing U/Pb and Th/U ratios.</source>
        <translation>Software zur Modellierung von Änderungen der Pb-Isotopenzusammensetzung in U-Th-Pb-Systemen. Einheitliche oder gemischte Ausgangszusammensetzungen können zu einem späteren Zeitpunkt durch Erhöhen oder Erniedrigen der U/Pb- und Th/U-Verhältnisse verändert werden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vandrel::ChartPage</name>
    <message>
        <source>Charts are saved as PNG, SVG or PDF files</source>
        <translation>Diagramme werden als PNG-, SVG- oder PDF-Dateien gespeichert</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)</source>
        <translation>PNG-Bild (*.png);;SVG-Zeichnung (*.svg);;PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Print preview - %1</source>
        <translation>Druckvorschau - %1</translation>
    </message>
    <message>
        <source>Proportional</source>
        <translation>Maßstabsgetreu</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom to a rectangle</source>
        <translation>Auf ein Rechteck zoomen</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Back to the ranges of the run</source>
        <translation>Zurück zu den Achsenbereichen der Berechnung</translation>
    </message>
    <message>
        <source>Copy to the clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy data</source>
        <translation>Daten kopieren</translation>
    </message>
    <message>
        <source>Save as PNG, SVG or PDF</source>
        <translation>Als PNG, SVG oder PDF speichern</translation>
    </message>
    <message>
        <source>Print preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Pictures (*.bmp *.jpg *.jpeg *.png *.svg *.pdf);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png);;SVG (*.svg);;PDF (*.pdf)</source>
        <translation>Bilder (*.bmp *.jpg *.jpeg *.png *.svg *.pdf);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png);;SVG (*.svg);;PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>vandrel::Charts</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stage 1 results</source>
        <translation>Ergebnisse Stufe 1</translation>
    </message>
    <message>
        <source>Primary isochron</source>
        <translation>Primäre Isochrone</translation>
    </message>
    <message>
        <source>Secondary isochron</source>
        <translation>Sekundäre Isochrone</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Stage 1</source>
        <translation>Stufe 1</translation>
    </message>
    <message>
        <source>Stage 2</source>
        <translation>Stufe 2</translation>
    </message>
    <message>
        <source>Stage 2 results</source>
        <translation>Ergebnisse Stufe 2</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Proben</translation>
    </message>
    <message>
        <source>Age (Ma)</source>
        <translation>Alter (Ma)</translation>
    </message>
    <message>
        <source>Uranogenic Pb</source>
        <translation>Uranogenes Pb</translation>
    </message>
    <message>
        <source>Thorogenic Pb</source>
        <translation>Thorogenes Pb</translation>
    </message>
    <message>
        <source>Mu</source>
        <translation>Mu</translation>
    </message>
    <message>
        <source>238U/204Pb (1) vs 238U/204Pb (2)</source>
        <translation>238U/204Pb (1) gegen 238U/204Pb (2)</translation>
    </message>
    <message>
        <source>238U/204Pb (stage 1)</source>
        <translation>238U/204Pb (Stufe 1)</translation>
    </message>
    <message>
        <source>238U/204Pb (stage 2)</source>
        <translation>238U/204Pb (Stufe 2)</translation>
    </message>
    <message>
        <source>Kappa</source>
        <translation>Kappa</translation>
    </message>
    <message>
        <source>232Th/238U (1) vs 232Th/238U (2)</source>
        <translation>232Th/238U (1) gegen 232Th/238U (2)</translation>
    </message>
    <message>
        <source>232Th/238U (stage 1)</source>
        <translation>232Th/238U (Stufe 1)</translation>
    </message>
    <message>
        <source>232Th/238U (stage 2)</source>
        <translation>232Th/238U (Stufe 2)</translation>
    </message>
    <message>
        <source>238U/204Pb (1) vs 238U/204Pb (apparent)</source>
        <translation>238U/204Pb (1) gegen 238U/204Pb (scheinbar)</translation>
    </message>
    <message>
        <source>238U/204Pb (apparent source)</source>
        <translation>238U/204Pb (scheinbare Quelle)</translation>
    </message>
    <message>
        <source>Age vs 206Pb/204Pb</source>
        <translation>Alter gegen 206Pb/204Pb</translation>
    </message>
    <message>
        <source>232Th/238U calculated</source>
        <translation>232Th/238U berechnet</translation>
    </message>
    <message>
        <source>Age vs 232Th/238U</source>
        <translation>Alter gegen 232Th/238U</translation>
    </message>
    <message>
        <source>Age vs 208Pb/204Pb</source>
        <translation>Alter gegen 208Pb/204Pb</translation>
    </message>
    <message>
        <source>Sample isochron</source>
        <translation>Proben-Isochrone</translation>
    </message>
    <message>
        <source>Sample error ellipses (95 %)</source>
        <translation>Fehlerellipsen der Proben (95 %)</translation>
    </message>
</context>
<context>
    <name>vandrel::CommandBoundary</name>
    <message>
        <source>Internal error: %1 - please report it.</source>
        <translation>Interner Fehler: %1 - bitte melden Sie ihn.</translation>
    </message>
</context>
<context>
    <name>vandrel::DefinitionPageWidget</name>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Zufällig</translation>
    </message>
    <message>
        <source>Equally spaced</source>
        <translation>Gleichabständig</translation>
    </message>
    <message>
        <source>Starting parameters</source>
        <translation>Startparameter</translation>
    </message>
    <message>
        <source>T1 (Ma)</source>
        <translation>T1 (Ma)</translation>
    </message>
    <message>
        <source>Calculate model values for this age</source>
        <translation>Modellwerte für dieses Alter berechnen</translation>
    </message>
    <message>
        <source>Model values</source>
        <translation>Modellwerte</translation>
    </message>
    <message>
        <source>238U/204Pb  range for T1 to T2</source>
        <translation>238U/204Pb  Bereich für T1 bis T2</translation>
    </message>
    <message>
        <source># points</source>
        <translation>Anzahl Punkte</translation>
    </message>
    <message>
        <source>232Th/238U  range for T1 to T2</source>
        <translation>232Th/238U  Bereich für T1 bis T2</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>Quelle 1</translation>
    </message>
    <message>
        <source>Source 2</source>
        <translation>Quelle 2</translation>
    </message>
    <message>
        <source>Starting compositions</source>
        <translation>Ausgangszusammensetzungen</translation>
    </message>
    <message>
        <source>Uniform Start</source>
        <translation>Einheitlicher Start</translation>
    </message>
    <message>
        <source>Mixed Start</source>
        <translation>Gemischter Start</translation>
    </message>
    <message>
        <source>Parameters at change</source>
        <translation>Parameter bei der Änderung</translation>
    </message>
    <message>
        <source>T2 (Ma)</source>
        <translation>T2 (Ma)</translation>
    </message>
    <message>
        <source>Sigma (T2) (Ma)</source>
        <translation>Sigma (T2) (Ma)</translation>
    </message>
    <message>
        <source>% change in 238U/204Pb  at T2</source>
        <translation>% Änderung von 238U/204Pb  bei T2</translation>
    </message>
    <message>
        <source>% change in 232Th/238U  at T2</source>
        <translation>% Änderung von 232Th/238U  bei T2</translation>
    </message>
    <message>
        <source>Stepwise</source>
        <translation>Schrittweise</translation>
    </message>
    <message>
        <source>Reverse Stepwise for U/Pb</source>
        <translation>Umgekehrt schrittweise für U/Pb</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Single stage model</source>
        <translation>Einstufenmodell</translation>
    </message>
    <message>
        <source>Stacey-Kramers model</source>
        <translation>Modell nach Stacey und Kramers</translation>
    </message>
    <message>
        <source>Regression parameters</source>
        <translation>Regressionsparameter</translation>
    </message>
    <message>
        <source>206Pb/204Pb  % wt</source>
        <translation>206Pb/204Pb  % Gew.</translation>
    </message>
    <message>
        <source>207Pb/204Pb  % wt</source>
        <translation>207Pb/204Pb  % Gew.</translation>
    </message>
    <message>
        <source>Error correlation</source>
        <translation>Fehlerkorrelation</translation>
    </message>
    <message>
        <source>208Pb/204Pb  % wt</source>
        <translation>208Pb/204Pb  % Gew.</translation>
    </message>
    <message>
        <source>Graph scales</source>
        <translation>Diagrammachsen</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Verwenden</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
</context>
<context>
    <name>vandrel::FileDialogs</name>
    <message>
        <source>%1 does not exist.
Do you want to create it?</source>
        <translation>%1 existiert nicht.
Soll die Datei angelegt werden?</translation>
    </message>
</context>
<context>
    <name>vandrel::FitDialog</name>
    <message>
        <source>time of change (Ma)</source>
        <translation>Zeitpunkt der Änderung (Ma)</translation>
    </message>
    <message>
        <source>spread of the time of change (Ma)</source>
        <translation>Streuung des Zeitpunkts der Änderung (Ma)</translation>
    </message>
    <message>
        <source>mean first-stage mu</source>
        <translation>mittleres Mu der ersten Stufe</translation>
    </message>
    <message>
        <source>spread of first-stage mu</source>
        <translation>Streuung des Mu der ersten Stufe</translation>
    </message>
    <message>
        <source>mean relative change of mu</source>
        <translation>mittlere relative Änderung von Mu</translation>
    </message>
    <message>
        <source>spread of the change of mu</source>
        <translation>Streuung der Änderung von Mu</translation>
    </message>
    <message>
        <source>mean first-stage kappa</source>
        <translation>mittleres Kappa der ersten Stufe</translation>
    </message>
    <message>
        <source>spread of first-stage kappa</source>
        <translation>Streuung des Kappa der ersten Stufe</translation>
    </message>
    <message>
        <source>mean relative change of kappa</source>
        <translation>mittlere relative Änderung von Kappa</translation>
    </message>
    <message>
        <source>spread of the change of kappa</source>
        <translation>Streuung der Änderung von Kappa</translation>
    </message>
    <message>
        <source>Fit model to samples</source>
        <translation>Modell an Proben anpassen</translation>
    </message>
    <message>
        <source>Free parameters (the others stay at the Definition page&apos;s values)</source>
        <translation>Freie Parameter (die übrigen behalten die Werte der Seite „Definition“)</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Ca&amp;ncel fit</source>
        <translation>Anpassung a&amp;bbrechen</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>95 % low</source>
        <translation>95 % unten</translation>
    </message>
    <message>
        <source>95 % high</source>
        <translation>95 % oben</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Anpassung</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>mu1</source>
        <translation>mu1</translation>
    </message>
    <message>
        <source>mu2</source>
        <translation>mu2</translation>
    </message>
    <message>
        <source>Change of mu (%)</source>
        <translation>Änderung von Mu (%)</translation>
    </message>
    <message>
        <source>kappa2</source>
        <translation>kappa2</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Outlier</source>
        <translation>Ausreißer</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Apply to the Definition page</source>
        <translation>Auf die Seite „Definition“ &amp;übernehmen</translation>
    </message>
    <message>
        <source>Cancelling</source>
        <translation>Wird abgebrochen</translation>
    </message>
    <message>
        <source>Fitting</source>
        <translation>Anpassung läuft</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>free</source>
        <translation>frei</translation>
    </message>
    <message>
        <source>fixed</source>
        <translation>fest</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>-2 log L = %1
%2 of %3 samples are outliers (beyond the 99 % point of chi-square)</source>
        <translation>-2 log L = %1
%2 von %3 Proben sind Ausreißer (jenseits des 99-%-Punkts der Chi-Quadrat-Verteilung)</translation>
    </message>
    <message>
        <source>Low 95%</source>
        <translation>Untere 95 %</translation>
    </message>
    <message>
        <source>High 95%</source>
        <translation>Obere 95 %</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>-2 log L</source>
        <translation>-2 log L</translation>
    </message>
</context>
<context>
    <name>vandrel::GrowthCurvesMenu</name>
    <message>
        <source>&amp;Growth curves</source>
        <translation>&amp;Wachstumskurven</translation>
    </message>
</context>
<context>
    <name>vandrel::Isochron</name>
    <message>
        <source>with λ errors</source>
        <translation>mit Fehlern von λ</translation>
    </message>
    <message>
        <source>Isochron age %1 Ma (%2)</source>
        <translation>Isochronenalter %1 Ma (%2)</translation>
    </message>
    <message>
        <source>Overdispersed: %1 Ma (%2)</source>
        <translation>Überdispers: %1 Ma (%2)</translation>
    </message>
    <message>
        <source>model 3: %1 Ma</source>
        <translation>Modell 3: %1 Ma</translation>
    </message>
    <message>
        <source>Isochron age %1 Ma (%2, model 3)</source>
        <translation>Isochronenalter %1 Ma (%2, Modell 3)</translation>
    </message>
    <message>
        <source>208 isochron: %1</source>
        <translation>208-Isochrone: %1</translation>
    </message>
    <message>
        <source>Th/U since the isochron age %1 (%2), at %3 Ma of the 207 isochron, n = %4</source>
        <translation>Th/U seit dem Isochronenalter %1 (%2), bei %3 Ma der 207-Isochrone, n = %4</translation>
    </message>
    <message>
        <source>degrees of freedom</source>
        <translation>Freiheitsgrade</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>Steigung</translation>
    </message>
    <message>
        <source>slope 1σ</source>
        <translation>Steigung 1σ</translation>
    </message>
    <message>
        <source>intercept</source>
        <translation>Achsenabschnitt</translation>
    </message>
    <message>
        <source>intercept 1σ</source>
        <translation>Achsenabschnitt 1σ</translation>
    </message>
    <message>
        <source>p (probability of fit)</source>
        <translation>p (Anpassungswahrscheinlichkeit)</translation>
    </message>
    <message>
        <source>207 isochron</source>
        <translation>207-Isochrone</translation>
    </message>
    <message>
        <source>age (Ma)</source>
        <translation>Alter (Ma)</translation>
    </message>
    <message>
        <source>age 1σ (Ma)</source>
        <translation>Alter 1σ (Ma)</translation>
    </message>
    <message>
        <source>age 95 % (Ma)</source>
        <translation>Alter 95 % (Ma)</translation>
    </message>
    <message>
        <source>age 1σ with decay-constant errors (Ma)</source>
        <translation>Alter 1σ mit Fehlern der Zerfallskonstanten (Ma)</translation>
    </message>
    <message>
        <source>age 1σ × √MSWD (Ma)</source>
        <translation>Alter 1σ × √MSWD (Ma)</translation>
    </message>
    <message>
        <source>age 95 %, Student&apos;s t × σ√MSWD (Ma)</source>
        <translation>Alter 95 %, Student-t × σ√MSWD (Ma)</translation>
    </message>
    <message>
        <source>model 3</source>
        <translation>Modell 3</translation>
    </message>
    <message>
        <source>meets the growth curve at (Ma)</source>
        <translation>trifft die Wachstumskurve bei (Ma)</translation>
    </message>
    <message>
        <source>208 isochron</source>
        <translation>208-Isochrone</translation>
    </message>
    <message>
        <source>Th/U since the isochron age</source>
        <translation>Th/U seit dem Isochronenalter</translation>
    </message>
    <message>
        <source>Th/U 1σ</source>
        <translation>Th/U 1σ</translation>
    </message>
</context>
<context>
    <name>vandrel::IsochronBox</name>
    <message>
        <source>Isochron</source>
        <translation>Isochrone</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Isochron settings...</source>
        <translation>Isochronen-Einstellungen...</translation>
    </message>
</context>
<context>
    <name>vandrel::IsochronSettingsDialog</name>
    <message>
        <source>Isochron settings</source>
        <translation>Isochronen-Einstellungen</translation>
    </message>
    <message>
        <source>Error model</source>
        <translation>Fehlermodell</translation>
    </message>
    <message>
        <source>Model 1: York&apos;s fit, the stated errors alone</source>
        <translation>Modell 1: Anpassung nach York, nur die angegebenen Fehler</translation>
    </message>
    <message>
        <source>Model 3: with an overdispersion w of the initial 207Pb/204Pb</source>
        <translation>Modell 3: mit einer Überdispersion w des initialen 207Pb/204Pb</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>1σ, with the 95 % interval beside it</source>
        <translation>1σ, daneben das 95-%-Intervall</translation>
    </message>
    <message>
        <source>95 % interval</source>
        <translation>95-%-Intervall</translation>
    </message>
    <message>
        <source>Add the decay constants&apos; errors (1σ: 238U 0.0535 %, 235U 0.068 %)</source>
        <translation>Fehler der Zerfallskonstanten hinzufügen (1σ: 238U 0.0535 %, 235U 0.068 %)</translation>
    </message>
</context>
<context>
    <name>vandrel::MainWindow</name>
    <message>
        <source>Style &apos;%1&apos; not found</source>
        <translation>Stil „%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>Definition</source>
        <translation>Definition</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Proben</translation>
    </message>
    <message>
        <source>Seed %1</source>
        <translation>Startwert %1</translation>
    </message>
    <message>
        <source>The random generator of the last run started from seed %1; Shift+F9 repeats the run.</source>
        <translation>Der Zufallsgenerator der letzten Berechnung begann mit dem Startwert %1; Umschalt+F9 wiederholt die Berechnung.</translation>
    </message>
    <message>
        <source>session open</source>
        <translation>Sitzung öffnen</translation>
    </message>
    <message>
        <source>Session %1 opened</source>
        <translation>Sitzung %1 geöffnet</translation>
    </message>
    <message>
        <source>import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>No printer is installed.</source>
        <translation>Es ist kein Drucker eingerichtet.</translation>
    </message>
    <message>
        <source>Print writes the chart to a PDF file.</source>
        <translation>Drucken schreibt das Diagramm in eine PDF-Datei.</translation>
    </message>
    <message>
        <source>store reload</source>
        <translation>Probendatei neu laden</translation>
    </message>
    <message>
        <source>Samples reloaded from %1</source>
        <translation>Proben aus %1 neu geladen</translation>
    </message>
    <message>
        <source>The sample store %1 was changed by another program since this window loaded it, and the samples here were changed too.</source>
        <translation>Die Probendatei %1 wurde von einem anderen Programm geändert, seit dieses Fenster sie geladen hat, und die Proben hier wurden ebenfalls geändert.</translation>
    </message>
    <message>
        <source>Keep mine</source>
        <translation>Meine behalten</translation>
    </message>
    <message>
        <source>Keep the file&apos;s</source>
        <translation>Die der Datei behalten</translation>
    </message>
    <message>
        <source>Save mine as...</source>
        <translation>Meine speichern unter...</translation>
    </message>
    <message>
        <source>Open parameter file</source>
        <translation>Parameterdatei öffnen</translation>
    </message>
    <message>
        <source>Parameters (*.PRM)</source>
        <translation>Parameter (*.PRM)</translation>
    </message>
    <message>
        <source>Save parameter file</source>
        <translation>Parameterdatei speichern</translation>
    </message>
    <message>
        <source>Save model results in STRAVON file</source>
        <translation>Modellergebnisse in STRAVON-Datei speichern</translation>
    </message>
    <message>
        <source>STRAVON Pb-Pb (*.YK3)</source>
        <translation>STRAVON Pb-Pb (*.YK3)</translation>
    </message>
    <message>
        <source>Export results as CSV</source>
        <translation>Ergebnisse als CSV exportieren</translation>
    </message>
    <message>
        <source>Comma-separated values (*.csv)</source>
        <translation>Kommagetrennte Werte (*.csv)</translation>
    </message>
    <message>
        <source>Open session</source>
        <translation>Sitzung öffnen</translation>
    </message>
    <message>
        <source>Vandrel sessions (*.vandrel)</source>
        <translation>Vandrel-Sitzungen (*.vandrel)</translation>
    </message>
    <message>
        <source>Save session</source>
        <translation>Sitzung speichern</translation>
    </message>
    <message>
        <source>Export graph</source>
        <translation>Diagramm exportieren</translation>
    </message>
    <message>
        <source>Save samples as</source>
        <translation>Proben speichern unter</translation>
    </message>
    <message>
        <source>Sample tables (*.XML)</source>
        <translation>Probentabellen (*.XML)</translation>
    </message>
    <message>
        <source>The fit starts every system from the uniform start composition at T1: choose Uniform start on the Definition page.</source>
        <translation>Die Anpassung lässt jedes System bei T1 von der einheitlichen Ausgangszusammensetzung ausgehen: Wählen Sie „Einheitlicher Start“ auf der Seite „Definition“.</translation>
    </message>
    <message>
        <source>The fitted values are on the Definition page; Calculate draws the fitted population.</source>
        <translation>Die angepassten Werte stehen auf der Seite „Definition“; „Berechnen“ zeichnet die angepasste Population.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Calculate model</source>
        <translation>Modell berechnen</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save as &amp;Stravon file</source>
        <translation>Als S&amp;travon-Datei speichern</translation>
    </message>
    <message>
        <source>Export results as CS&amp;V...</source>
        <translation>Ergebnisse als CS&amp;V exportieren...</translation>
    </message>
    <message>
        <source>Open sessio&amp;n...</source>
        <translation>Sitzu&amp;ng öffnen...</translation>
    </message>
    <message>
        <source>S&amp;ave session...</source>
        <translation>Sitzung spei&amp;chern...</translation>
    </message>
    <message>
        <source>&amp;Import sample data</source>
        <translation>Proben&amp;daten importieren</translation>
    </message>
    <message>
        <source>&amp;Print graph</source>
        <translation>Diagramm d&amp;rucken</translation>
    </message>
    <message>
        <source>&amp;Export graph</source>
        <translation>Diagramm &amp;exportieren</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>Be&amp;rechnen</translation>
    </message>
    <message>
        <source>Repeat last run</source>
        <translation>Letzte Berechnung wiederholen</translation>
    </message>
    <message>
        <source>Fi&amp;t model to samples...</source>
        <translation>Modell an Proben an&amp;passen...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Colour-blind safe colours</source>
        <translation>Farben für Farbenfehlsichtige</translation>
    </message>
    <message>
        <source>&amp;Styles</source>
        <translation>&amp;Stile</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über Vandrel</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>U-Th-Pb isotope mobility modelling</source>
        <translation>Modellierung der U-Th-Pb-Isotopenmobilität</translation>
    </message>
    <message>
        <source>&amp;User guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>vandrel::Messages</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Ungültige numerische Eingabe</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Gleitkomma-Division durch null</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Ungültige Gleitkommaoperation</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Gleitkommaüberlauf</translation>
    </message>
    <message>
        <source>Error initialising data arrays</source>
        <translation>Fehler beim Anlegen der Datenfelder</translation>
    </message>
    <message>
        <source>The number of points must lie between 1 and %1</source>
        <translation>Die Anzahl der Punkte muss zwischen 1 und %1 liegen</translation>
    </message>
    <message>
        <source>Minimum change may not be less than -100.00 %</source>
        <translation>Die kleinste Änderung darf nicht unter -100.00 % liegen</translation>
    </message>
    <message>
        <source>Cannot write the picture %1</source>
        <translation>Das Bild %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot print on %1</source>
        <translation>Auf %1 kann nicht gedruckt werden</translation>
    </message>
    <message>
        <source>Vandrel cannot open %1: it opens %2 files.</source>
        <translation>Vandrel kann %1 nicht öffnen: Es öffnet Dateien vom Typ %2.</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>standard output: %1</source>
        <translation>Standardausgabe: %1</translation>
    </message>
    <message>
        <source>Nothing was pasted. %1</source>
        <translation>Es wurde nichts eingefügt. %1</translation>
    </message>
    <message>
        <source>The edit history of the store is damaged (CHANGE_LOG).</source>
        <translation>Der Bearbeitungsverlauf der Probendatei ist beschädigt (CHANGE_LOG).</translation>
    </message>
    <message>
        <source>The file declares a document type, which a sample store never has.</source>
        <translation>Die Datei deklariert einen Dokumenttyp, den eine Probendatei nie hat.</translation>
    </message>
    <message>
        <source>The file is not a sample store (no DATAPACKET element).</source>
        <translation>Die Datei ist keine Probendatei (kein DATAPACKET-Element).</translation>
    </message>
    <message>
        <source>The file is not a sample store (no ROWDATA element).</source>
        <translation>Die Datei ist keine Probendatei (kein ROWDATA-Element).</translation>
    </message>
    <message>
        <source>The samples could not be saved to &quot;%1&quot;: %2</source>
        <translation>Die Proben konnten nicht in „%1“ gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Row %1 has a damaged edit history (RowState).</source>
        <translation>Zeile %1 hat einen beschädigten Bearbeitungsverlauf (RowState).</translation>
    </message>
    <message>
        <source>No column entered for %1. Specify column letter or 0 (zero) to omit.</source>
        <translation>Keine Spalte für %1 angegeben. Geben Sie einen Spaltenbuchstaben an oder 0 (null), um sie auszulassen.</translation>
    </message>
    <message>
        <source>Incorrect value entered for From row</source>
        <translation>Falscher Wert für „Von Zeile“ eingegeben</translation>
    </message>
    <message>
        <source>Incorrect value entered for To row</source>
        <translation>Falscher Wert für „Bis Zeile“ eingegeben</translation>
    </message>
    <message>
        <source>Incorrect values entered for rows to import</source>
        <translation>Falsche Werte für die zu importierenden Zeilen eingegeben</translation>
    </message>
    <message>
        <source>it is not a Vandrel session</source>
        <translation>Sie ist keine Vandrel-Sitzung</translation>
    </message>
    <message>
        <source>its version is not a whole number</source>
        <translation>Ihre Version ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>The session file %1 cannot be read: %2</source>
        <translation>Die Sitzungsdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is not valid JSON</source>
        <translation>Sie ist kein gültiges JSON</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: it is not a regular file.</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: Sie ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be read as a workbook.</source>
        <translation>Die Datei „%1“ ist zu groß, um als Arbeitsmappe gelesen zu werden.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2.</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The workbook is too large for the memory at hand.</source>
        <translation>Die Arbeitsmappe ist zu groß für den verfügbaren Speicher.</translation>
    </message>
    <message>
        <source>The file is not an Excel workbook (XLS or XLSX).</source>
        <translation>Die Datei ist keine Excel-Arbeitsmappe (XLS oder XLSX).</translation>
    </message>
    <message>
        <source>The workbook holds no sheet.</source>
        <translation>Die Arbeitsmappe enthält kein Tabellenblatt.</translation>
    </message>
    <message>
        <source>The workbook has no sheet %1.</source>
        <translation>Die Arbeitsmappe hat kein Tabellenblatt %1.</translation>
    </message>
    <message>
        <source>Nothing was pasted: %1 in row %2 would go past the last column, %3.</source>
        <translation>Es wurde nichts eingefügt: %1 in Zeile %2 reicht über die letzte Spalte, %3, hinaus.</translation>
    </message>
    <message>
        <source>Nothing was pasted: %1 in row %2, column %3 is not a valid floating point value.</source>
        <translation>Es wurde nichts eingefügt: %1 in Zeile %2, Spalte %3 ist kein gültiger Gleitkommawert.</translation>
    </message>
    <message>
        <source>Nothing was pasted: %1 in row %2, column %3 is %4.</source>
        <translation>Es wurde nichts eingefügt: %1 in Zeile %2, Spalte %3 ist %4.</translation>
    </message>
    <message>
        <source>Row %1 holds &quot;%2&quot; in the field %3, which is not a number.</source>
        <translation>Zeile %1 enthält „%2“ im Feld %3, das ist keine Zahl.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>„%1“ ist kein gültiger Gleitkommawert</translation>
    </message>
    <message>
        <source>The value of %1 must be a finite number</source>
        <translation>Der Wert von %1 muss eine endliche Zahl sein</translation>
    </message>
    <message>
        <source>a negative error</source>
        <translation>ein negativer Fehler</translation>
    </message>
    <message>
        <source>a correlation outside [-1, 1]</source>
        <translation>eine Korrelation außerhalb von [-1, 1]</translation>
    </message>
    <message>
        <source>The workbook is damaged: %1</source>
        <translation>Die Arbeitsmappe ist beschädigt: %1</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Invalid row number %1.</source>
        <translation>Ungültige Zeilennummer %1.</translation>
    </message>
    <message>
        <source>Invalid column number %1.</source>
        <translation>Ungültige Spaltennummer %1.</translation>
    </message>
    <message>
        <source>The workbook holds more column formats than can be read.</source>
        <translation>Die Arbeitsmappe enthält mehr Spaltenformate, als gelesen werden können.</translation>
    </message>
    <message>
        <source>The workbook is damaged: a row number is out of range.</source>
        <translation>Die Arbeitsmappe ist beschädigt: Eine Zeilennummer liegt außerhalb des gültigen Bereichs.</translation>
    </message>
    <message>
        <source>The workbook holds too much data to be read.</source>
        <translation>Die Arbeitsmappe enthält zu viele Daten, um gelesen zu werden.</translation>
    </message>
    <message>
        <source>The workbook is damaged: a column number is out of range.</source>
        <translation>Die Arbeitsmappe ist beschädigt: Eine Spaltennummer liegt außerhalb des gültigen Bereichs.</translation>
    </message>
    <message>
        <source>The workbook is protected by a password and cannot be read.</source>
        <translation>Die Arbeitsmappe ist durch ein Kennwort geschützt und kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The workbook unpacks to more data than can be read.</source>
        <translation>Die Arbeitsmappe entpackt sich zu mehr Daten, als gelesen werden können.</translation>
    </message>
    <message>
        <source>Row %1, column %2 (%3): &apos;%4&apos; is not a number</source>
        <translation>Zeile %1, Spalte %2 (%3): „%4“ ist keine Zahl</translation>
    </message>
    <message>
        <source>Row %1, column %2 (%3): %4 is %5</source>
        <translation>Zeile %1, Spalte %2 (%3): %4 ist %5</translation>
    </message>
    <message>
        <source>&quot;fields&quot; is not an object</source>
        <translation>„fields“ ist kein Objekt</translation>
    </message>
    <message>
        <source>&quot;buttons&quot; is not an object</source>
        <translation>„buttons“ ist kein Objekt</translation>
    </message>
    <message>
        <source>the reference model is neither &quot;stacey-kramers&quot; nor &quot;single&quot;</source>
        <translation>Das Referenzmodell ist weder „stacey-kramers“ noch „single“</translation>
    </message>
    <message>
        <source>the seed is not a whole number from 0 to 18446744073709551615</source>
        <translation>Der Startwert ist keine ganze Zahl von 0 bis 18446744073709551615</translation>
    </message>
    <message>
        <source>&quot;samples&quot; is not a list</source>
        <translation>„samples“ ist keine Liste</translation>
    </message>
    <message>
        <source>&quot;window&quot; is not an object</source>
        <translation>„window“ ist kein Objekt</translation>
    </message>
    <message>
        <source>&quot;charts&quot; is not a list</source>
        <translation>„charts“ ist keine Liste</translation>
    </message>
    <message>
        <source>The fit needs a T1 of more than 2 Ma</source>
        <translation>Die Anpassung braucht ein T1 von mehr als 2 Ma</translation>
    </message>
    <message>
        <source>Choose at least one parameter to fit</source>
        <translation>Wählen Sie mindestens einen Parameter für die Anpassung</translation>
    </message>
    <message>
        <source>The fit needs at least 3 samples shown</source>
        <translation>Die Anpassung braucht mindestens 3 angezeigte Proben</translation>
    </message>
    <message>
        <source>Sample %1 has errors or error correlations the fit cannot use</source>
        <translation>Probe %1 hat Fehler oder Fehlerkorrelationen, die die Anpassung nicht verwenden kann</translation>
    </message>
    <message>
        <source>The recorded random draws ran out after %1 draws</source>
        <translation>Die aufgezeichneten Zufallszahlen waren nach %1 Ziehungen erschöpft</translation>
    </message>
    <message>
        <source>No program reads from this pipe</source>
        <translation>Kein Programm liest aus dieser Pipe</translation>
    </message>
    <message>
        <source>No sample has 208Pb/204Pb: %1 stay at their given values</source>
        <translation>Keine Probe hat 208Pb/204Pb: %1 behalten ihre vorgegebenen Werte</translation>
    </message>
    <message>
        <source>There are few samples for %1 free parameters</source>
        <translation>Es gibt wenige Proben für %1 freie Parameter</translation>
    </message>
    <message>
        <source>The curvature of the likelihood at the best fit is not that of a minimum in every direction: some free parameters are not determined by these samples</source>
        <translation>Die Krümmung der Likelihood an der besten Anpassung ist nicht in jeder Richtung die eines Minimums: Einige freie Parameter werden von diesen Proben nicht bestimmt</translation>
    </message>
    <message>
        <source>The samples cannot tell %1 and %2 apart: their estimates are correlated at %3; fix one of them to read the other</source>
        <translation>Die Proben können %1 und %2 nicht unterscheiden: Ihre Schätzungen sind mit %3 korreliert; halten Sie einen fest, um den anderen abzulesen</translation>
    </message>
    <message>
        <source>The samples do not constrain %1: its 95 % interval runs from 0 to its upper bound</source>
        <translation>Die Proben schränken %1 nicht ein: Sein 95-%-Intervall reicht von 0 bis zu seiner oberen Grenze</translation>
    </message>
    <message>
        <source>The samples do not constrain %1: its 95 % interval runs to both of its bounds</source>
        <translation>Die Proben schränken %1 nicht ein: Sein 95-%-Intervall reicht bis an beide Grenzen</translation>
    </message>
    <message>
        <source>The samples lie on one line in 206Pb/204Pb-207Pb/204Pb (the spread of first-stage mu is indistinguishable from 0): the fitted T2 takes the line for its isochron, which holds only if mu1 and its change vary independently; equally spaced mu with a stepwise change, for one, makes a line of another slope</source>
        <translation>Die Proben liegen in 206Pb/204Pb-207Pb/204Pb auf einer Geraden (die Streuung des Mu der ersten Stufe ist von 0 nicht zu unterscheiden): Das angepasste T2 nimmt die Gerade als seine Isochrone, was nur gilt, wenn mu1 und seine Änderung unabhängig variieren; gleichabständiges Mu mit schrittweiser Änderung etwa ergibt eine Gerade anderer Steigung</translation>
    </message>
    <message>
        <source>The lower limit of %1 (%2) is cut at %3 on the Definition page</source>
        <translation>Die untere Grenze für %1 (%2) wird auf der Seite „Definition“ bei %3 abgeschnitten</translation>
    </message>
    <message>
        <source>A user-defined reference model is written user:T0,x0,y0,z0,mu,omega[,238U/235U]; &quot;%1&quot; in &quot;%2&quot; is not a number.</source>
        <translation>Ein benutzerdefiniertes Referenzmodell wird user:T0,x0,y0,z0,mu,omega[,238U/235U] geschrieben; „%1“ in „%2“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>A user-defined reference model is written user:T0,x0,y0,z0,mu,omega[,238U/235U]; &quot;%1&quot; has %2 numbers.</source>
        <translation>Ein benutzerdefiniertes Referenzmodell wird user:T0,x0,y0,z0,mu,omega[,238U/235U] geschrieben; „%1“ hat %2 Zahlen.</translation>
    </message>
    <message>
        <source>There is no reference model &quot;%1&quot;; the models are %2and user:T0,x0,y0,z0,mu,omega[,238U/235U].</source>
        <translation>Es gibt kein Referenzmodell „%1“; die Modelle sind %2und user:T0,x0,y0,z0,mu,omega[,238U/235U].</translation>
    </message>
    <message>
        <source>The start age T0 of a user-defined model must be above 0 and at most 4600 Ma (it is %1).</source>
        <translation>Das Startalter T0 eines benutzerdefinierten Modells muss über 0 und höchstens 4600 Ma sein (es ist %1).</translation>
    </message>
    <message>
        <source>The %1 of a user-defined model must be a number above 0 (it is %2).</source>
        <translation>%1 eines benutzerdefinierten Modells muss eine Zahl über 0 sein (es ist %2).</translation>
    </message>
    <message>
        <source>The %1 of a user-defined model must be a number of 0 or more (it is %2).</source>
        <translation>%1 eines benutzerdefinierten Modells muss eine Zahl von 0 oder mehr sein (es ist %2).</translation>
    </message>
    <message>
        <source>The omega (mu times kappa) of a user-defined model is too large.</source>
        <translation>Das Omega (Mu mal Kappa) eines benutzerdefinierten Modells ist zu groß.</translation>
    </message>
    <message>
        <source>the change of mu</source>
        <translation>die Änderung von Mu</translation>
    </message>
    <message>
        <source>the change of kappa</source>
        <translation>die Änderung von Kappa</translation>
    </message>
    <message>
        <source>The file is not well-formed XML (%1 at byte %2).</source>
        <translation>Die Datei ist kein wohlgeformtes XML (%1 bei Byte %2).</translation>
    </message>
    <message>
        <source>Row %1 holds &quot;%2&quot; in the field %3, %4.</source>
        <translation>Zeile %1 enthält „%2“ im Feld %3, %4.</translation>
    </message>
    <message>
        <source>the sample table has no current row</source>
        <translation>Die Probentabelle hat keine aktuelle Zeile</translation>
    </message>
    <message>
        <source>Row %1, column %2: %3 is %4</source>
        <translation>Zeile %1, Spalte %2: %3 ist %4</translation>
    </message>
    <message>
        <source>it has no &quot;%1&quot;</source>
        <translation>Sie hat kein „%1“</translation>
    </message>
    <message>
        <source>sample %1: %2 is not a finite number</source>
        <translation>Probe %1: %2 ist keine endliche Zahl</translation>
    </message>
    <message>
        <source>sample %1: %2 is %3</source>
        <translation>Probe %1: %2 ist %3</translation>
    </message>
    <message>
        <source>&quot;isochronSettings&quot; is not an object</source>
        <translation>„isochronSettings“ ist kein Objekt</translation>
    </message>
    <message>
        <source>the isochron error model is neither 1 nor 3</source>
        <translation>Das Fehlermodell der Isochrone ist weder 1 noch 3</translation>
    </message>
    <message>
        <source>the isochron errors are neither &quot;1s&quot; nor &quot;95&quot;</source>
        <translation>Die Fehler der Isochrone sind weder „1s“ noch „95“</translation>
    </message>
    <message>
        <source>the isochron decayConstantErrors is not true or false</source>
        <translation>decayConstantErrors der Isochrone ist weder true noch false</translation>
    </message>
    <message>
        <source>sample %1 is not an object</source>
        <translation>Probe %1 ist kein Objekt</translation>
    </message>
    <message>
        <source>sample %1: %2 is not a text</source>
        <translation>Probe %1: %2 ist kein Text</translation>
    </message>
    <message>
        <source>chart view %1: %2 is not a pair of numbers</source>
        <translation>Diagrammansicht %1: %2 ist kein Zahlenpaar</translation>
    </message>
    <message>
        <source>chart view %1: %2 is not a range from a lower to a higher finite number</source>
        <translation>Diagrammansicht %1: %2 ist kein Bereich von einer kleineren zu einer größeren endlichen Zahl</translation>
    </message>
    <message>
        <source>chart view %1 is not an object</source>
        <translation>Diagrammansicht %1 ist kein Objekt</translation>
    </message>
    <message>
        <source>chart view %1: the chart number is not a whole number from 1 to %2</source>
        <translation>Diagrammansicht %1: Die Diagrammnummer ist keine ganze Zahl von 1 bis %2</translation>
    </message>
    <message>
        <source>chart view %1: &quot;legend&quot; is not a list</source>
        <translation>Diagrammansicht %1: „legend“ ist keine Liste</translation>
    </message>
    <message>
        <source>chart view %1: a legend entry is not a series and true or false</source>
        <translation>Diagrammansicht %1: Ein Legendeneintrag ist nicht eine Datenreihe und true oder false</translation>
    </message>
    <message>
        <source>its growth models: &quot;growthModels&quot; is not an object</source>
        <translation>Ihre Wachstumsmodelle: „growthModels“ ist kein Objekt</translation>
    </message>
    <message>
        <source>its growth models: &quot;chosen&quot; is not a text</source>
        <translation>Ihre Wachstumsmodelle: „chosen“ ist kein Text</translation>
    </message>
    <message>
        <source>its growth models: &quot;drawn&quot; is not a list</source>
        <translation>Ihre Wachstumsmodelle: „drawn“ ist keine Liste</translation>
    </message>
    <message>
        <source>its growth models: an entry of &quot;drawn&quot; is not a text</source>
        <translation>Ihre Wachstumsmodelle: Ein Eintrag von „drawn“ ist kein Text</translation>
    </message>
    <message>
        <source>its growth models: &quot;drawn&quot; names &quot;%1&quot; twice</source>
        <translation>Ihre Wachstumsmodelle: „drawn“ nennt „%1“ zweimal</translation>
    </message>
    <message>
        <source>its growth models: &quot;user&quot; is not an object</source>
        <translation>Ihre Wachstumsmodelle: „user“ ist kein Objekt</translation>
    </message>
    <message>
        <source>its growth models: the user&apos;s model name is not a text of at most %1 bytes</source>
        <translation>Ihre Wachstumsmodelle: Der Name des Benutzermodells ist kein Text von höchstens %1 Bytes</translation>
    </message>
    <message>
        <source>its growth models: the user&apos;s model&apos;s %1 is not a number</source>
        <translation>Ihre Wachstumsmodelle: %1 des Benutzermodells ist keine Zahl</translation>
    </message>
    <message>
        <source>its growth models: the user&apos;s model&apos;s thoriumIsKappa is not true or false</source>
        <translation>Ihre Wachstumsmodelle: thoriumIsKappa des Benutzermodells ist weder true noch false</translation>
    </message>
    <message>
        <source>its growth models: %1</source>
        <translation>Ihre Wachstumsmodelle: %1</translation>
    </message>
    <message>
        <source>it has version %1, newer than this version of Vandrel reads (it reads version %2)</source>
        <translation>Sie hat die Version %1, neuer als diese Vandrel-Version liest (sie liest Version %2)</translation>
    </message>
    <message>
        <source>it has version %1, which this version of Vandrel does not know (it knows versions %2 to %3)</source>
        <translation>Sie hat die Version %1, die diese Vandrel-Version nicht kennt (sie kennt die Versionen %2 bis %3)</translation>
    </message>
    <message>
        <source>the field %1 is unknown or not a text</source>
        <translation>Das Feld %1 ist unbekannt oder kein Text</translation>
    </message>
    <message>
        <source>the button %1 is unknown or not true or false</source>
        <translation>Die Schaltfläche %1 ist unbekannt oder weder true noch false</translation>
    </message>
    <message>
        <source>its fit: %1</source>
        <translation>Ihre Anpassung: %1</translation>
    </message>
    <message>
        <source>an object holds more than %1 members</source>
        <translation>Ein Objekt enthält mehr als %1 Einträge</translation>
    </message>
    <message>
        <source>it gives &quot;%1&quot; twice in one object</source>
        <translation>Sie nennt „%1“ zweimal in einem Objekt</translation>
    </message>
    <message>
        <source>it is not valid JSON at line %1, column %2</source>
        <translation>Sie ist kein gültiges JSON in Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>a text is longer than %1 bytes</source>
        <translation>Ein Text ist länger als %1 Bytes</translation>
    </message>
    <message>
        <source>it holds more than %1 samples</source>
        <translation>Sie enthält mehr als %1 Proben</translation>
    </message>
    <message>
        <source>a list holds more than %1 entries</source>
        <translation>Eine Liste enthält mehr als %1 Einträge</translation>
    </message>
    <message>
        <source>it is nested more than %1 levels deep</source>
        <translation>Sie ist mehr als %1 Ebenen tief verschachtelt</translation>
    </message>
    <message>
        <source>%1 has no &quot;%2&quot;</source>
        <translation>%1 hat kein „%2“</translation>
    </message>
    <message>
        <source>%1 is not a finite number</source>
        <translation>%1 ist keine endliche Zahl</translation>
    </message>
    <message>
        <source>%1 is not true or false</source>
        <translation>%1 ist weder true noch false</translation>
    </message>
    <message>
        <source>%1 is not an object</source>
        <translation>%1 ist kein Objekt</translation>
    </message>
    <message>
        <source>%1 is not a list</source>
        <translation>%1 ist keine Liste</translation>
    </message>
    <message>
        <source>&quot;parameters&quot; does not hold the %1 parameters of the model</source>
        <translation>„parameters“ enthält nicht die %1 Parameter des Modells</translation>
    </message>
    <message>
        <source>%1: its interval is not a low and a high end</source>
        <translation>%1: Sein Intervall ist kein unteres und oberes Ende</translation>
    </message>
    <message>
        <source>%1: its index is not a later row of the sample table</source>
        <translation>%1: Sein Index ist keine spätere Zeile der Probentabelle</translation>
    </message>
    <message>
        <source>the fit</source>
        <translation>die Anpassung</translation>
    </message>
    <message>
        <source>the page value %1 is unknown or not a text</source>
        <translation>Der Seitenwert %1 ist unbekannt oder kein Text</translation>
    </message>
    <message>
        <source>a warning is not a text</source>
        <translation>Eine Warnung ist kein Text</translation>
    </message>
    <message>
        <source>Row %1 has no used cell %2.</source>
        <translation>Zeile %1 hat keine belegte Zelle %2.</translation>
    </message>
    <message>
        <source>The workbook holds more %1 than can be read.</source>
        <translation>Die Arbeitsmappe enthält mehr %1, als gelesen werden können.</translation>
    </message>
    <message>
        <source>a sheet lies past the end of the workbook stream.</source>
        <translation>Ein Tabellenblatt liegt hinter dem Ende des Arbeitsmappen-Streams.</translation>
    </message>
    <message>
        <source>a record runs past the end of the file.</source>
        <translation>Ein Datensatz reicht über das Dateiende hinaus.</translation>
    </message>
    <message>
        <source>a record is shorter than its content.</source>
        <translation>Ein Datensatz ist kürzer als sein Inhalt.</translation>
    </message>
    <message>
        <source>a text is shorter than its length.</source>
        <translation>Ein Text ist kürzer als seine Länge.</translation>
    </message>
    <message>
        <source>two sheets share one part of the workbook stream.</source>
        <translation>Zwei Tabellenblätter teilen sich einen Teil des Arbeitsmappen-Streams.</translation>
    </message>
    <message>
        <source>the workbook stream does not begin with a BOF record.</source>
        <translation>Der Arbeitsmappen-Stream beginnt nicht mit einem BOF-Datensatz.</translation>
    </message>
    <message>
        <source>This workbook was saved in an Excel format older than Excel 97 and cannot be read. Save it as XLS (Excel 97-2003) or XLSX.</source>
        <translation>Diese Arbeitsmappe wurde in einem Excel-Format vor Excel 97 gespeichert und kann nicht gelesen werden. Speichern Sie sie als XLS (Excel 97-2003) oder XLSX.</translation>
    </message>
    <message>
        <source>the workbook globals have no end.</source>
        <translation>Die globalen Daten der Arbeitsmappe haben kein Ende.</translation>
    </message>
    <message>
        <source>sheets</source>
        <translation>Tabellenblätter</translation>
    </message>
    <message>
        <source>shared texts</source>
        <translation>gemeinsame Texte</translation>
    </message>
    <message>
        <source>a sheet does not begin with a BOF record.</source>
        <translation>Ein Tabellenblatt beginnt nicht mit einem BOF-Datensatz.</translation>
    </message>
    <message>
        <source>a sheet has no end.</source>
        <translation>Ein Tabellenblatt hat kein Ende.</translation>
    </message>
    <message>
        <source>a cell refers to a shared text that does not exist.</source>
        <translation>Eine Zelle verweist auf einen gemeinsamen Text, den es nicht gibt.</translation>
    </message>
    <message>
        <source>The workbook is damaged: the part &quot;%1&quot; is not well-formed XML.</source>
        <translation>Die Arbeitsmappe ist beschädigt: Der Teil „%1“ ist kein wohlgeformtes XML.</translation>
    </message>
    <message>
        <source>The workbook is damaged: the part &quot;%1&quot; nests its elements too deeply.</source>
        <translation>Die Arbeitsmappe ist beschädigt: Der Teil „%1“ verschachtelt seine Elemente zu tief.</translation>
    </message>
    <message>
        <source>The workbook is damaged: a cell reference is not valid.</source>
        <translation>Die Arbeitsmappe ist beschädigt: Ein Zellbezug ist ungültig.</translation>
    </message>
    <message>
        <source>a cell holds a number that is not valid.</source>
        <translation>Eine Zelle enthält eine ungültige Zahl.</translation>
    </message>
</context>
<context>
    <name>vandrel::OutsidePointsNote</name>
    <message>
        <source>1 point outside the axes</source>
        <translation>1 Punkt außerhalb der Achsen</translation>
    </message>
    <message>
        <source>%1 points outside the axes</source>
        <translation>%1 Punkte außerhalb der Achsen</translation>
    </message>
</context>
<context>
    <name>vandrel::RecentFilesMenu</name>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt geöffneten Dateien</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>Liste &amp;leeren</translation>
    </message>
</context>
<context>
    <name>vandrel::SampleIsochronOverlay</name>
    <message>
        <source>Model ages against %1</source>
        <translation>Modellalter bezogen auf %1</translation>
    </message>
    <message>
        <source>Sample %1, %2 against %3</source>
        <translation>Probe %1, %2 bezogen auf %3</translation>
    </message>
</context>
<context>
    <name>vandrel::SampleOverlays</name>
    <message>
        <source>model age %1 Ma</source>
        <translation>Modellalter %1 Ma</translation>
    </message>
    <message>
        <source>no model age</source>
        <translation>kein Modellalter</translation>
    </message>
    <message>
        <source>Sample %1, %2</source>
        <translation>Probe %1, %2</translation>
    </message>
</context>
<context>
    <name>vandrel::SampleTableModel</name>
    <message>
        <source>cell edit</source>
        <translation>Zellenbearbeitung</translation>
    </message>
    <message>
        <source>Row %1, column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
    <message>
        <source>Model age (Ma)</source>
        <translation>Modellalter (Ma)</translation>
    </message>
    <message>
        <source>Model mu</source>
        <translation>Modell-Mu</translation>
    </message>
    <message>
        <source>Model kappa</source>
        <translation>Modell-Kappa</translation>
    </message>
    <message>
        <source>the Definition page&apos;s single-stage model</source>
        <translation>das Einstufenmodell der Seite Definition</translation>
    </message>
    <message>
        <source>the Definition page&apos;s Stacey-Kramers model</source>
        <translation>das Stacey-Kramers-Modell der Seite Definition</translation>
    </message>
    <message>
        <source>%1 against %2</source>
        <translation>%1 bezogen auf %2</translation>
    </message>
    <message>
        <source>206Pb/204Pb: 1σ absolute (empty: the page&apos;s % wt)</source>
        <translation>206Pb/204Pb: 1σ absolut (leer: % Gew. der Seite)</translation>
    </message>
    <message>
        <source>207Pb/204Pb: 1σ absolute (empty: the page&apos;s % wt)</source>
        <translation>207Pb/204Pb: 1σ absolut (leer: % Gew. der Seite)</translation>
    </message>
    <message>
        <source>208Pb/204Pb: 1σ absolute (empty: the page&apos;s % wt)</source>
        <translation>208Pb/204Pb: 1σ absolut (leer: % Gew. der Seite)</translation>
    </message>
    <message>
        <source>Error correlation of 207Pb/204Pb with 206Pb/204Pb (empty: the page&apos;s correlation)</source>
        <translation>Fehlerkorrelation von 207Pb/204Pb mit 206Pb/204Pb (leer: Korrelation der Seite)</translation>
    </message>
    <message>
        <source>Error correlation of 208Pb/204Pb with 206Pb/204Pb (empty: the page&apos;s correlation)</source>
        <translation>Fehlerkorrelation von 208Pb/204Pb mit 206Pb/204Pb (leer: Korrelation der Seite)</translation>
    </message>
</context>
<context>
    <name>vandrel::SamplesClipboard</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>Einfügen</translation>
    </message>
</context>
<context>
    <name>vandrel::SamplesPage</name>
    <message>
        <source>Show Samples</source>
        <translation>Proben anzeigen</translation>
    </message>
    <message>
        <source>row insert</source>
        <translation>Zeile einfügen</translation>
    </message>
    <message>
        <source>row append</source>
        <translation>Zeile anhängen</translation>
    </message>
    <message>
        <source>row delete</source>
        <translation>Zeile löschen</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Model ages from:</source>
        <translation>Modellalter aus:</translation>
    </message>
    <message>
        <source>the Definition page&apos;s reference model</source>
        <translation>dem Referenzmodell der Seite Definition</translation>
    </message>
    <message>
        <source>User-defined...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Vorige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Anhängen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>vandrel::ScreenReader</name>
    <message>
        <source>More tools</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
</context>
<context>
    <name>vandrel::SheetImportDialog</name>
    <message>
        <source>Import sample data</source>
        <translation>Probendaten importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Define sheet from which to import</source>
        <translation>Tabellenblatt für den Import wählen</translation>
    </message>
    <message>
        <source>Define rows to import</source>
        <translation>Zu importierende Zeilen festlegen</translation>
    </message>
    <message>
        <source>Find end of file</source>
        <translation>Dateiende suchen</translation>
    </message>
    <message>
        <source>Number of rows is based on finding
values in the Sample Number field.</source>
        <translation>Die Zeilenzahl ergibt sich aus den
Werten im Feld Probennummer.</translation>
    </message>
    <message>
        <source>From row</source>
        <translation>Von Zeile</translation>
    </message>
    <message>
        <source>To row</source>
        <translation>Bis Zeile</translation>
    </message>
    <message>
        <source>Define fields</source>
        <translation>Felder festlegen</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Sample number</source>
        <translation>Probennummer</translation>
    </message>
    <message>
        <source>Show data</source>
        <translation>Daten anzeigen</translation>
    </message>
    <message>
        <source>206Pb/204Pb error</source>
        <translation>Fehler 206Pb/204Pb</translation>
    </message>
    <message>
        <source>207Pb/204Pb error</source>
        <translation>Fehler 207Pb/204Pb</translation>
    </message>
    <message>
        <source>208Pb/204Pb error</source>
        <translation>Fehler 208Pb/204Pb</translation>
    </message>
    <message>
        <source>Correlation 7/4-6/4</source>
        <translation>Korrelation 7/4-6/4</translation>
    </message>
    <message>
        <source>Correlation 8/4-6/4</source>
        <translation>Korrelation 8/4-6/4</translation>
    </message>
    <message>
        <source>Spreadsheets (*.xls *.xlsx *.csv *.tsv *.txt);;Excel (*.XLS *.XLSX *.xls *.xlsx);;Excel 2003 (*.XLS *.xls);;Excel 2013 (*.XLSX *.xlsx)</source>
        <translation>Tabellen (*.xls *.xlsx *.csv *.tsv *.txt);;Excel (*.XLS *.XLSX *.xls *.xlsx);;Excel 2003 (*.XLS *.xls);;Excel 2013 (*.XLSX *.xlsx)</translation>
    </message>
    <message>
        <source>Optional; empty: the Definition page&apos;s errors</source>
        <translation>Optional; leer: die Fehler der Seite Definition</translation>
    </message>
    <message>
        <source>Errors in the sheet are:</source>
        <translation>Fehler in der Tabelle sind:</translation>
    </message>
    <message>
        <source>1σ</source>
        <translation>1σ</translation>
    </message>
    <message>
        <source>2σ</source>
        <translation>2σ</translation>
    </message>
    <message>
        <source>absolute</source>
        <translation>absolut</translation>
    </message>
    <message>
        <source>per cent</source>
        <translation>Prozent</translation>
    </message>
</context>
<context>
    <name>vandrel::Status</name>
    <message>
        <source>Initialising data arrays</source>
        <translation>Datenfelder werden angelegt</translation>
    </message>
    <message>
        <source>Starting compositions</source>
        <translation>Ausgangszusammensetzungen</translation>
    </message>
    <message>
        <source>Second stage average development</source>
        <translation>Mittlere Entwicklung der zweiten Stufe</translation>
    </message>
    <message>
        <source>First stage average development</source>
        <translation>Mittlere Entwicklung der ersten Stufe</translation>
    </message>
    <message>
        <source>Stage 1 results</source>
        <translation>Ergebnisse Stufe 1</translation>
    </message>
    <message>
        <source>Stage 2 resuls</source>
        <translation>Stage 2 resuls</translation>
    </message>
    <message>
        <source>Model curve</source>
        <translation>Modellkurve</translation>
    </message>
    <message>
        <source>Primary isochron uranogenic</source>
        <translation>Primäre Isochrone uranogen</translation>
    </message>
    <message>
        <source>Primary isochron 4/6 - 7/6</source>
        <translation>Primäre Isochrone 4/6 - 7/6</translation>
    </message>
    <message>
        <source>Secondary isochron uranogenic</source>
        <translation>Sekundäre Isochrone uranogen</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Proben</translation>
    </message>
    <message>
        <source>Appending new definitions</source>
        <translation>Neue Definitionen werden angehängt</translation>
    </message>
</context>
<context>
    <name>vandrel::UserGrowthModelDialog</name>
    <message>
        <source>User-defined growth model</source>
        <translation>Benutzerdefiniertes Wachstumsmodell</translation>
    </message>
    <message>
        <source>User-defined</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Start age T0 (Ma):</source>
        <translation>Startalter T0 (Ma):</translation>
    </message>
    <message>
        <source>206Pb/204Pb at T0:</source>
        <translation>206Pb/204Pb bei T0:</translation>
    </message>
    <message>
        <source>207Pb/204Pb at T0:</source>
        <translation>207Pb/204Pb bei T0:</translation>
    </message>
    <message>
        <source>208Pb/204Pb at T0:</source>
        <translation>208Pb/204Pb bei T0:</translation>
    </message>
    <message>
        <source>mu (238U/204Pb):</source>
        <translation>mu (238U/204Pb):</translation>
    </message>
    <message>
        <source>omega (232Th/204Pb)</source>
        <translation>omega (232Th/204Pb)</translation>
    </message>
    <message>
        <source>kappa (232Th/238U)</source>
        <translation>kappa (232Th/238U)</translation>
    </message>
    <message>
        <source>Thorium given as:</source>
        <translation>Thorium angegeben als:</translation>
    </message>
    <message>
        <source>Its value:</source>
        <translation>Sein Wert:</translation>
    </message>
    <message>
        <source>238U/235U:</source>
        <translation>238U/235U:</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number.</source>
        <translation>%1: „%2“ ist keine Zahl.</translation>
    </message>
</context>
<context>
    <name>vandrel::UserGuide</name>
    <message>
        <source>The user guide %1 could not be shown: no program to show web pages was found.</source>
        <translation>Das Benutzerhandbuch %1 konnte nicht angezeigt werden: Es wurde kein Programm zum Anzeigen von Webseiten gefunden.</translation>
    </message>
    <message>
        <source>The user guide was not found. It was looked for as %1.</source>
        <translation>Das Benutzerhandbuch wurde nicht gefunden. Gesucht wurde nach %1.</translation>
    </message>
    <message>
        <source> and as </source>
        <translation> und nach </translation>
    </message>
</context>
</TS>
