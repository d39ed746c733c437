#pragma once
// The demo's patients: women in treatment, some with their partners, from German,
// Russian and Czech families.

#include "schema/demo/DemoRandom.h"
#include "schema/demo/SqlScript.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kestova::demo {

struct Insurance {
    QString billing; // key of ZO$ABRECHNUNGSART
    QString insurer;
    QString policyNumber;
    QString insurerNumber;
    QString insuredId;
    QString status;
    QString maritalStatus; // key of ZO$FAMILIENSTAND
    QDate cardRead;
    QDate validUntil;
};

struct Patient {
    int personId = 0;
    QString surname;
    QString firstName;
    QString sex; // "W" or "M"
    QDate birthDate;
    int partnerId = 0;
    QString street;
    QString houseNumber;
    QString postcode;
    QString city;
    QString country;
    QString phone;
    QString mobile;
    QString email;
    QString nationality;
    QString bloodGroup;
    QString note;
    int referrerId = 0;
    int informationFrom = 0;
    bool vip = false;
    std::optional<Insurance> insurance;

    QString patientNumber() const { return QString::number(10000 + personId); }
    QString displayName() const { return surname + QStringLiteral(", ") + firstName; }
    bool isWoman() const { return sex == QLatin1String("W"); }
};

// About `total` patients with consecutive person ids from 1.
QList<Patient> makePatients(int total, const QDate& today, DemoRandom& random);

void writePatients(SqlScript& script, const QList<Patient>& patients);

} // namespace kestova::demo
