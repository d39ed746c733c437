#pragma once
// The word lists the demo patients are made of. Only data lives here; how the lists
// are combined is up to DemoPatients.

#include <QList>
#include <QString>
#include <QStringList>

namespace kestova::demo {

// Russian and Czech surnames change with the sex of their bearer.
struct Surname {
    QString female;
    QString male;
};

struct NameOrigin {
    QString nationality;
    QStringList femaleFirstNames;
    QStringList maleFirstNames;
    QList<Surname> surnames;
};

const NameOrigin& germanNames();
const NameOrigin& russianNames();
const NameOrigin& czechNames();
// Surnames with an apostrophe, for a handful of patients from elsewhere.
const QList<Surname>& apostropheSurnames();

struct Place {
    QString postcode;
    QString city;
    QString country;
    QString areaCode; // empty for places outside Germany
};

// Where the clinic's patients live: mostly around Dresden, a few across the border.
const QList<Place>& germanPlaces();
const QList<Place>& czechPlaces();
const QStringList& germanStreets();
const QStringList& czechStreets();

const QStringList& statutoryInsurers();
const QStringList& privateInsurers();
const QStringList& patientNotes();
const QStringList& bloodGroups();

struct Referrer {
    int id;
    QString status;
    QString title;
    QString surname;
    QString firstName;
    QString phone;
};

const QList<Referrer>& referrers();

} // namespace kestova::demo
