#pragma once
// The process-wide picture store of the decorated panels, which also keeps the name of the
// logged-in user for the windows that need it.

#include <QImage>
#include <QString>
#include <array>

namespace kestova::ui {

// The eight frame pieces of TZORPanel, named as the panels have always named them.
enum class TZORPiece { In_LiOb, In_Oben, In_ReOb, In_Links, In_Rechts, In_unten, In_LiUn, In_ReUn };

inline constexpr std::array<TZORPiece, 8> AllZORPieces{
    TZORPiece::In_LiOb,   TZORPiece::In_Oben,  TZORPiece::In_ReOb, TZORPiece::In_Links,
    TZORPiece::In_Rechts, TZORPiece::In_unten, TZORPiece::In_LiUn, TZORPiece::In_ReUn};

class TZORImages {
public:
    TZORImages(const TZORImages&) = delete;
    TZORImages& operator=(const TZORImages&) = delete;

    static TZORImages& instance();

    // Painted on first use, then kept for the run.
    const QImage& Picture(TZORPiece piece);

    void SetCurrentUser(const QString& userName) { userName_ = userName; }
    const QString& UserName() const { return userName_; }

private:
    TZORImages() = default;

    std::array<QImage, 8> pictures_;
    QString userName_;
};

inline TZORImages& ZORImages() {
    return TZORImages::instance();
}

} // namespace kestova::ui
