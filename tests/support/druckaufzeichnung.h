#pragma once

// A page surface that records what a printout draws instead of printing it:
// every text item with its position, font and page, every line with its pen
// width, pictures, and the page breaks. Tests lay a printout on it and check
// the layout rules (columns, page breaks, footers) on the records.
//
// The surface is an A4 page at 600 dpi (4961 × 7016 pixels) unless told
// otherwise, about what a printer driver reports for its printable area.

#include "platform/druckflaeche.h"

#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class DruckaufzeichnungsEngine;

class Druckaufzeichnung : public QPaintDevice, public Seitenziel {
public:
    struct Text {
        int seite;     // 1-based
        int x;         // left edge
        int oben;      // top of the text line (base line − ascent)
        QPointF punkt; // base line start as drawn
        QString text;
        QFont schrift;
        bool fett() const { return schrift.bold(); }
        bool kursiv() const { return schrift.italic(); }
        bool unterstrichen() const { return schrift.underline(); }
        double punkte() const { return schrift.pointSizeF(); }
    };
    struct Linie {
        int seite;
        QLineF linie;
        double stiftbreite;
    };
    struct Bild {
        int seite;
        QRectF ziel;
    };

    explicit Druckaufzeichnung(int breite = 4961, int hoehe = 7016, int dpi = 600);
    ~Druckaufzeichnung() override;

    // QPaintDevice
    QPaintEngine* paintEngine() const override;
    // Seitenziel
    QPaintDevice& geraet() override { return *this; }
    bool neueSeite() override;

    int seiten() const { return m_seite; }
    const std::vector<Text>& texte() const { return m_texte; }
    const std::vector<Linie>& linien() const { return m_linien; }
    const std::vector<Bild>& bilder() const { return m_bilder; }

    std::vector<Text> texteAufSeite(int seite) const;
    // The texts on one line (same top, same page), left to right.
    std::vector<Text> zeile(int seite, int oben) const;
    // The first text equal to `text` (from index `ab` on), or null.
    const Text* finde(const QString& text, std::size_t ab = 0) const;
    // All texts equal to `text`.
    std::vector<Text> alle(const QString& text) const;
    // The texts that begin with `anfang`.
    std::vector<Text> beginnend(const QString& anfang) const;
    // The index of a recorded text in texte().
    std::size_t index(const Text* text) const { return std::size_t(text - m_texte.data()); }

    // Used by the engine.
    void textAufzeichnen(const QPointF& punkt, const QString& text, const QFont& schrift);
    void linieAufzeichnen(const QLineF& linie, double stiftbreite);
    void bildAufzeichnen(const QRectF& ziel);

protected:
    int metric(PaintDeviceMetric metrik) const override;

private:
    int m_breite;
    int m_hoehe;
    int m_dpi;
    int m_seite = 1;
    std::unique_ptr<DruckaufzeichnungsEngine> m_engine;
    std::vector<Text> m_texte;
    std::vector<Linie> m_linien;
    std::vector<Bild> m_bilder;
};

// The text of a PDF file as pdftotext reads it back (-layout keeps the
// columns of a line together); pages are separated by form feeds. Empty when
// pdftotext is missing or fails.
QString pdfText(const QString& pdfDatei);
