// Casino play: coins in, credits, deal and draw by DEAL/DRAW, payout into the credits.
#pragma once

namespace zarvik {

void casinoDeal();
void casinoDraw();
void casinoWin();
void casinoCollect();

}  // namespace zarvik
