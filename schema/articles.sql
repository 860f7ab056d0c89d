-- Articles, their code tables and their prices. An animal category is a family and an article of the same code.

-- Sections; for animals, the species.
CREATE TABLE X_KS_RUBROS (
    IdRubro     nvarchar(4) NOT NULL PRIMARY KEY,
    Descripcion nvarchar(150),
    pesable     bit DEFAULT 0
);

CREATE TABLE X_KS_TIPOARTICULO (
    IdTipo              nvarchar(4) NOT NULL PRIMARY KEY,
    Descripcion         nvarchar(150),
    FECHAHORA_GRABACION datetime
);

CREATE TABLE X_KS_UNIDAD (
    IdUnidad            nvarchar(4) NOT NULL PRIMARY KEY,
    Descripcion         nvarchar(150),
    FechaHora_Grabacion datetime
);

CREATE TABLE X_KS_FAMILIAS (
    IdFamilia   nvarchar(20) NOT NULL PRIMARY KEY,  -- two characters a level
    Descripcion nvarchar(150)
);

-- The stock sheets join this table to boxes and quarters with unqualified names: it must never gain a column
-- that those have, other than id and IdArticulo.
CREATE TABLE X_KR_ARTICULOS (
    id                 int IDENTITY(1, 1) PRIMARY KEY,
    IdArticulo         nvarchar(25) NOT NULL UNIQUE,
    Descripcion        nvarchar(150),
    DescripAbrev       nvarchar(50),
    IdUnidad           nvarchar(4),
    idTipo             nvarchar(4),
    idRubro            nvarchar(4),
    IdFamilia          nvarchar(4),
    UsaSerie           bit DEFAULT 0,
    UsaLote            bit DEFAULT 0,
    Exento             bit DEFAULT 0,
    Suspendido         bit DEFAULT 0,
    Pesable            bit DEFAULT 0,
    pideequivalencia   bit DEFAULT 0,
    DesdeTrigger       bit DEFAULT 0,
    fhalta             datetime,
    fhultimocosto      datetime,
    Costo              money,
    TasaIVA            money,
    Precio1            money,
    Precio2            money,
    Precio3            money,
    Precio4            money,
    Precio5            money,
    Precio6            money,
    Precio7            money,
    Precio8            money,
    CuentaProveedor    nvarchar(15),
    CodigoArtProveedor nvarchar(25),
    CodigoBarra        nvarchar(25),
    -- Further bar codes, each with the unit that is sold under it (NULL: IdUnidad).
    CODIGOBARRADUN     nvarchar(25),
    UD_TTE             nvarchar(4),
    CODIGOBARRA1       nvarchar(25),
    UMCB1              nvarchar(4),
    CODIGOBARRA2       nvarchar(25),
    UMCB2              nvarchar(4),
    CODIGOBARRA3       nvarchar(25),
    UMCB3              nvarchar(4),
    CODIGOBARRA4       nvarchar(25),
    UMCB4              nvarchar(4),
    RutaImagen         nvarchar(150),
    Imagen             image
);
CREATE INDEX IX_ARTICULOS_CodigoBarra ON X_KR_ARTICULOS (CodigoBarra);
CREATE INDEX IX_ARTICULOS_Descripcion ON X_KR_ARTICULOS (Descripcion);

CREATE TABLE X_KR_PRECIOSCAB (
    IdLista   nvarchar(4) NOT NULL,
    TipoLista nvarchar(1) NOT NULL,  -- V sale, C purchase
    Nombre    nvarchar(50),
    PRIMARY KEY (IdLista, TipoLista)
);

CREATE TABLE X_KR_PRECIOS (
    IdLista             nvarchar(4) NOT NULL,
    TipoLista           nvarchar(1) NOT NULL,
    IdArticulo          nvarchar(25) NOT NULL,
    Nombre              nvarchar(50),  -- the list's
    DESCRIPCIONARTICULO nvarchar(150),
    IDARTICULOPROVEEDOR nvarchar(25),
    RUBRO               nvarchar(4),
    IdUnidad            nvarchar(4),
    IDMONEDA            nvarchar(4),
    ConIVA              bit DEFAULT 0,
    DesdeTrigger        bit DEFAULT 0,
    Costo               money,
    Utilidad            money,
    Precio              money,
    Precio1             money,
    Precio2             money,
    Precio3             money,
    Precio4             money,
    Precio5             money,
    Precio6             money,
    Precio7             money,
    Precio8             money,
    PRIMARY KEY (IdArticulo, IdLista, TipoLista)
);

-- Pairs of articles that can stand for each other, in either direction.
CREATE TABLE b_articulos_equivalencias (
    IdArticulo1 nvarchar(25),
    IdArticulo2 nvarchar(25)
);

-- Shortages reported from the article lookup.
CREATE TABLE X_KQ_FALTANTES (
    FechaHora   datetime,
    IdArticulo  nvarchar(25),
    Descripcion nvarchar(150),
    Usuario     nvarchar(255)
);

-- Units in stock per article. On a server it is a view over the other programs' movements.
CREATE TABLE Stk_Stock_UDKG (
    IDArticulo nvarchar(25),
    CantidadUD decimal(18, 4)
);
GO

CREATE VIEW SS_X_KS_FAMILIAS AS SELECT * FROM X_KS_FAMILIAS
GO
CREATE VIEW VT_MA_ARTICULOS AS SELECT * FROM X_KR_ARTICULOS
GO

CREATE VIEW VT_RubroTipoArtDesc AS
SELECT a.IdArticulo AS IDARTICULO, a.Precio1, t.Descripcion AS DescrTipo
FROM X_KR_ARTICULOS a
LEFT JOIN X_KS_TIPOARTICULO t ON t.IdTipo = a.idTipo
GO

INSERT INTO X_KS_RUBROS (IdRubro, Descripcion) VALUES
    ('B   ', 'BOVINO'),
    ('O   ', 'OVINO'),
    ('P   ', 'PORCINO');

INSERT INTO X_KS_UNIDAD (IdUnidad, Descripcion) VALUES
    ('KG  ', 'KILOGRAMOS'),
    ('UD  ', 'UNIDADES');

INSERT INTO X_KS_TIPOARTICULO (IdTipo, Descripcion) VALUES
    ('   1', 'MATADERO BOVINO'),
    ('   2', 'MATADERO OVINO'),
    ('   3', 'MATADERO PORCINO'),
    ('   4', 'DESPOSTE');

INSERT INTO X_KS_FAMILIAS (IdFamilia, Descripcion) VALUES
    ('NO', 'NOVILLO'),
    ('NT', 'NOVILLITO'),
    ('BY', 'BUEY'),
    ('TH', 'TERNERA'),
    ('TM', 'TERNERO'),
    ('TO', 'TORO'),
    ('VA', 'VACA'),
    ('VQ', 'VAQUILLONA'),
    ('MEJ', 'MACHO ENTERO JOVEN'),
    ('CP', 'CAPON'),
    ('CR', 'CARNERO'),
    ('CO', 'CORDERO'),
    ('BR', 'BORREGO'),
    ('OV', 'OVEJA');

-- A lot takes heads only of categories whose article has the type of the lot's species.
INSERT INTO X_KR_ARTICULOS (IdArticulo, IdFamilia, idRubro, idTipo, IdUnidad, Descripcion) VALUES
    ('NO                       ', 'NO',  'B   ', '   1', 'KG  ', 'NOVILLO'),
    ('NT                       ', 'NT',  'B   ', '   1', 'KG  ', 'NOVILLITO'),
    ('BY                       ', 'BY',  'B   ', '   1', 'KG  ', 'BUEY'),
    ('TH                       ', 'TH',  'B   ', '   1', 'KG  ', 'TERNERA'),
    ('TM                       ', 'TM',  'B   ', '   1', 'KG  ', 'TERNERO'),
    ('TO                       ', 'TO',  'B   ', '   1', 'KG  ', 'TORO'),
    ('VA                       ', 'VA',  'B   ', '   1', 'KG  ', 'VACA'),
    ('VQ                       ', 'VQ',  'B   ', '   1', 'KG  ', 'VAQUILLONA'),
    ('MEJ                      ', 'MEJ', 'B   ', '   1', 'KG  ', 'MACHO ENTERO JOVEN'),
    ('CP                       ', 'CP',  'O   ', '   2', 'KG  ', 'CAPON'),
    ('CR                       ', 'CR',  'O   ', '   2', 'KG  ', 'CARNERO'),
    ('CO                       ', 'CO',  'O   ', '   2', 'KG  ', 'CORDERO'),
    ('BR                       ', 'BR',  'O   ', '   2', 'KG  ', 'BORREGO'),
    ('OV                       ', 'OV',  'O   ', '   2', 'KG  ', 'OVEJA');

-- Hides, which enter stock with every lot. They have no section, so that no species lists them as a category.
INSERT INTO X_KR_ARTICULOS (IdArticulo, IdUnidad, pideequivalencia, Descripcion) VALUES
    ('CUEROB                   ', 'UD  ', 1, 'CUERO BOVINO'),
    ('CUEROO                   ', 'UD  ', 1, 'CUERO OVINO');

-- The ovine cuts of the packing station.
INSERT INTO X_KR_ARTICULOS (IdArticulo, idRubro, idTipo, IdUnidad, Descripcion) VALUES
    ('COC                      ', 'O   ', '   4', 'KG  ', 'CUARTO CENTRAL OVINO'),
    ('COD                      ', 'O   ', '   4', 'KG  ', 'CUARTO DELANTERO OVINO'),
    ('COT                      ', 'O   ', '   4', 'KG  ', 'CUARTO TRASERO OVINO'),
    ('6C                       ', 'O   ', '   4', 'KG  ', 'CARCASA OVINA EN 6 CORTES');

INSERT INTO X_KR_PRECIOSCAB (IdLista, TipoLista, Nombre) VALUES ('   1', 'V', 'LISTA GENERAL');

INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES
    ('TIPOMATADERO', '1'),
    ('TIPOMATADEROOVINO', '2'),
    ('TIPOMATADEROPORCINO', '3'),
    ('TIPODESPOSTE', '4'),
    ('ART_CUERO_B', 'CUEROB'),
    ('ART_CUERO_O', 'CUEROO'),
    ('PIVA', '21'),
    ('MELV_LISTAPR', '1');
