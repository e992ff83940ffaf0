package com.sdk.trovada;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Starts the game as an app would, twice on one data folder, and watches a video on the kitty map in between. The
 * folder cannot be made at first.
 * Arguments: the library and the probe; the second start is a second Java machine that is also given the folder.
 */
final class Keeper {
  private static final String folderProperty = "marvendo.data.dir";

  private static native void launch();
  private static native void openKittyMap();
  private static native void tap(int x, int y, double seconds);
  private static native void play(double seconds);
  private static native String locked();

  public static void main(String[] arguments) throws IOException, InterruptedException {
    if (arguments.length > 2) {
      start(arguments, Path.of(arguments[2]));
      expect("locks after a second start", "1 2 4 5 6", locked());
      return;
    }
    Path folder = Files.createTempDirectory("marvendo-");
    Path data = folder.resolve("data");
    try {
      Files.writeString(data, "in the way, as a full disk would be");
      start(arguments, data);
      expect("locks on the first map", "1 2 3 4 5 6", locked());
      tap(207, 511, 1); // the third activity, which offers a video
      tap(384, 340, 0.5); // the offer's button
      TrovadaRewardedAdmob.TrovadaOnUserEarnedReward();
      openKittyMap();
      expect("locks on the second map", "1 2 4 5 6", locked());
      // A host is not ended in order: what waits is written while it plays.
      Files.delete(data);
      play(5);
      expect("the store", true, Files.readString(data.resolve("store.json")).contains("ElephantLockOpen3"));

      String java = Path.of(System.getProperty("java.home"), "bin", "java").toString();
      Process again = new ProcessBuilder(java, "-Xcheck:jni", "-cp", System.getProperty("java.class.path"),
          Keeper.class.getName(), arguments[0], arguments[1], data.toString()).inheritIO().start();
      expect("the second start's exit status", 0, again.waitFor());
    } finally {
      try (Stream<Path> paths = Files.walk(folder)) {
        for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) Files.delete(path);
      }
    }
  }

  // With a video on offer, so that the map shows its locks.
  private static void start(String[] arguments, Path folder) {
    System.setProperty(folderProperty, folder.toString());
    System.load(arguments[0]);
    System.load(arguments[1]);
    launch();
    TrovadaRewardedAdmob.TrovadaOnRewardADLoaded();
    openKittyMap();
  }

  private static void expect(String what, Object expected, Object actual) {
    if (!expected.equals(actual)) throw new AssertionError(what + ": expected " + expected + ", got " + actual);
  }
}
