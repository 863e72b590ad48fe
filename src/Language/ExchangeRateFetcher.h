#pragma once

// Makes every ExchangeRateService created afterwards fetch its table from the rates service
// over the network and check its age again whenever the app comes to the front. Programs that
// keep the rates fresh call it once at start-up.
void installExchangeRateFetcher();
