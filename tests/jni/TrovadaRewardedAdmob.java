package com.sdk.trovada;

/** The three callbacks that the library exports. */
final class TrovadaRewardedAdmob {
  static native void TrovadaOnRewardADLoaded();

  static native void TrovadaOnRewardAdFailedToLoad();

  static native void TrovadaOnUserEarnedReward();
}
