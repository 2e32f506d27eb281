// The hinted search of long patterns finds what a whole search finds, after
// any sequence of rewrites.
#include "evaluator/Expression.h"

#include <gtest/gtest.h>
#include <random>

namespace {

TEST(ExpressionSearch, HintsNeverMissAnOccurrence)
{
    // N makes up 4 of the 17 letters, and plus, minus and each parenthesis 2, so that the needles
    // do turn up in random patterns. The - 1 after sizeof leaves out the closing zero.
    const char lettres[] = "NNNN++--*()(),FVT";
    // Needle s goes with site S_Division + s, so the order and the count of eight must stay in
    // step with the loop below. Each site then sees one and the same pattern throughout.
    const char* aiguilles[] = {"N*N", "N+N", "(N)", "((N)", "F(N,N)", "N", "+(N)", "N-N"};
    std::mt19937 g(7);
    int verifiees = 0;
    for (int essai = 0; essai < 300; ++essai) {
        Expression e;
        const int n = 64 + int(g() % 300);
        for (int i = 0; i < n; ++i)
            e.Ajoute(lettres[g() % (sizeof lettres - 1)], Jeton(QStringLiteral("x")));
        while (e.Taille() > 70) {
            for (int s = 0; s < 8; ++s) {
                const int site = S_Division + s;
                ASSERT_EQ(e.Premier(site, aiguilles[s]), e.Cherche(aiguilles[s])) << essai << " " << aiguilles[s];
                ++verifiees;
            }
            const int ops = 1 + int(g() % 3);
            for (int o = 0; o < ops && e.Taille() > 70; ++o) {
                // Rewrites mostly near the front, the middle or the end.
                const int zone = int(g() % 3);
                const int base = zone == 0 ? 0 : zone == 1 ? e.Taille() / 2 : e.Taille() - 8;
                // A rewrite takes up to 4 tokens from pos, so pos stops 5 short of the end. It
                // starts from at least 71 tokens and removes at most 3, which keeps the pattern at
                // 68 or more.
                const int pos = std::max(0, std::min(e.Taille() - 5, base + int(g() % 6)));
                switch (g() % 3) {
                case 0:
                    e.Remplace(pos, 1 + int(g() % 4), Jeton(QStringLiteral("y")), lettres[g() % (sizeof lettres - 1)]);
                    break;
                case 1:
                    e.Supprime(pos, 1 + int(g() % 3));
                    break;
                default:
                    e.ChangeLettre(pos, lettres[g() % (sizeof lettres - 1)]);
                    break;
                }
            }
        }
    }
    EXPECT_GT(verifiees, 10000);
}

} // namespace
